#pragma once

// The forms kit in one include: forms, geometry, events and keys, control arrays, the dialogs
// seam, the program end, the start-up policy (font, locale), the date picker, the list box and
// the list view.

#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/errors.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/geometry.h"
#include "platform/forms/keys.h"
#include "platform/forms/listbox.h"
#include "platform/forms/listview.h"
#include "platform/forms/mdihost.h"
#include "platform/forms/programmende.h"
#include "platform/forms/reentryguard.h"
#include "platform/forms/startup.h"
