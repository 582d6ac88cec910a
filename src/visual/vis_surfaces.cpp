// The visualisation's surfaces and frame composition live here; the viewer
// owns them.
#include "settings/config_form.h"
