#pragma once

// The audit trail lives with the operators, so every area below the tools can write to it.
#include "main/people/eingriffsprotokoll.h"
