// The state is plain data; this unit exists so the library has an object file.
#include "core/plugin_state.h"
