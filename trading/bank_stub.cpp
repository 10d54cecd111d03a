// Stand-ins for the paid services until they exist.
#include "trading/internal.h"

namespace trading {

bool runAktienseller(GraphicsVariant, int) {
    return false;
}
bool runChartdienst(GraphicsVariant, int) {
    return false;
}

}  // namespace trading
