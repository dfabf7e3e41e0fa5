// Compiled as a logic file: the widgets are out of reach.
#include <QtWidgets/QWidget>

int LayerProbeLogicIncludesWidgets() {
    return 1;
}
