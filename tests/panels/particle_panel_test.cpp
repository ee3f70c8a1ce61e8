// The particle panel of mode 3 in a started editor.
#include "tests/shell/editor_fixture.h"
