#pragma once

// The forms kit in one include: forms, geometry, events, control arrays, the dialogs seam,
// the program end, the start-up policy (font, locale) and the date picker.

#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/errors.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/geometry.h"
#include "platform/forms/mdihost.h"
#include "platform/forms/programmende.h"
#include "platform/forms/reentryguard.h"
#include "platform/forms/startup.h"
