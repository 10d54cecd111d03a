// An information page file as a damaged disk could leave it, paged and printed with the
// input's keys. Parts separated by "||": the page file, the keys.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "news/news.h"
#include "platform/printer.h"
#include "platform/textcon.h"
#include "tui/tui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    fuzzrig::clearDrive();
    std::vector<uint8_t> page, keys;
    fuzzrig::split(data, size, "||", page, keys);
    fuzzrig::writeFile("SEITE01.DAT", page);
    fuzzrig::setKeys(keys.data(), keys.size());
    printer::setDestination("/dev/null");
    textcon::reset();
    tui::detectScreen();
    tui::initWindows();
    fuzzrig::run([] { news::showInfoPage("01"); });
    while (tui::activeWindow() > 0) {
        tui::closeWindow();
    }
    tui::doneWindows();
    return 0;
}
