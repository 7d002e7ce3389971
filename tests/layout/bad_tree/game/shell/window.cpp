#include "game/shell/form.h"
