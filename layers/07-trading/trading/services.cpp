// The refusal box the paid services show when they cannot be bought.
#include "platform/clock.h"
#include "platform/graph.h"
#include "screens/screens.h"
#include "trading/internal.h"

namespace trading {

// Paints a bar across the top of the screen, writes the caller's lines on it, gives the refusal
// signal and holds for waitMs. It then fills the same area with colour 0, so whatever was there
// before is not restored.
void showServiceRefusal(GraphicsVariant variant, const RefusalLine* lines, int count,
                        uint32_t waitMs) {
    bool ega = variant == GraphicsVariant::EgaVga;
    graph::setFillStyle(graph::SolidFill, ega ? 4 : 1);
    graph::bar(40, 30, 600, 60);
    graph::setColor(ega ? 14 : 0);
    for (int i = 0; i < count; ++i) {
        // A negative x asks for centring; y still sets the row.
        if (lines[i].x < 0) {
            screens::centerText(lines[i].text, lines[i].y);
        } else {
            graph::outTextXY(lines[i].x, lines[i].y, lines[i].text);
        }
    }
    screens::refusalSignal(variant);
    pcclock::delay(waitMs);
    graph::setFillStyle(graph::SolidFill, 0);
    graph::bar(40, 30, 600, 60);
}

}  // namespace trading
