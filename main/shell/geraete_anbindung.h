#pragma once

// Connects the till's serial devices to the main window: the device values live in Start_Form,
// the till reaches the devices through kasse::Geraete, the running text through the main
// window's services, and the scanner port is the serial one.

namespace shell {

void geraete_einrichten();

} // namespace shell
