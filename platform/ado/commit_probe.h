#pragma once

// Tests only: called at the commit of every outer Transaktion on this thread, before the commit
// is sent (`committed` false) and after it was done (true). It may throw Error to make the commit
// fail there, as a dropped link does: before, nothing is stored; after, everything is and the
// caller cannot know. Empty (the default): nothing. Set and cleared by the thread that commits.

#include <functional>

namespace ado {

void setCommitProbe(std::function<void(bool committed)> probe);

} // namespace ado
