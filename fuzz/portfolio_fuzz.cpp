// A depot as a damaged disk or another program could leave it: BENUTZER.DAT and one share
// file, then the manager's operations on them with the input's keys. Parts separated by "||":
// user file, share file, keys.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "platform/printer.h"
#include "platform/textcon.h"
#include "portfolio/portfolio.h"
#include "tui/tui.h"

namespace {

std::vector<uint8_t> keysOf(const std::string& text) {
    std::vector<uint8_t> k;
    for (char c : text) {
        k.push_back(static_cast<uint8_t>(c));
        k.push_back(c == 13 ? 28 : c == 27 ? 1 : 0x1E);
    }
    return k;
}

}  // namespace

// Seeds: a depot with its password and a share bought twice, with the keys of a password, a
// sale, a dividend and a price.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzrig::seedDir().empty()) {
        return 0;
    }
    portfolio::UserRecord user;
    user.name = "Max Muster";
    user.street = "Hauptstr. 1";
    user.city = "1000 Berlin";
    user.path = "C:\\D";
    portfolio::setPassword(user, "geheim");
    std::vector<uint8_t> userBytes(159);
    portfolio::encodeUser(user, userBytes.data());
    portfolio::DepotShareRecord share;
    share.shareName = "ALPHA AG                 ";
    share.quantityHeld = 150;
    share.purchaseCount = 2;
    share.purchases[1] = {"01.03.1990", 100, 50.0};
    share.purchases[2] = {"02.03.1990", 50, 60.0};
    share.priceCount = 2;
    share.prices[1] = {50.0, "01.03.1990"};
    share.prices[2] = {60.0, "02.03.1990"};
    share.averagePrice = 55.0;
    std::vector<uint8_t> shareBytes(13219);
    portfolio::encodeShare(share, shareBytes.data());
    fuzzrig::writeSeed("depot", fuzzrig::joinParts({userBytes, shareBytes,
                                                    keysOf("geheim\r20\r\x1b"
                                                           "1.5\r70\r")}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    fuzzrig::clearDrive();
    std::vector<uint8_t> user, rest, share, keys;
    fuzzrig::split(data, size, "||", user, rest);
    fuzzrig::split(rest.data(), rest.size(), "||", share, keys);
    std::filesystem::create_directories(fuzzrig::driveRoot() + "/D");
    fuzzrig::writeFile("D/BENUTZER.DAT", user);
    fuzzrig::writeFile("D/ALPHA.DPT", share);
    fuzzrig::setKeys(keys.data(), keys.size());
    printer::setDestination("/dev/null");
    textcon::reset();
    tui::detectScreen();
    tui::initWindows();
    portfolio::resetManager();
    portfolio::setDepot("C:\\D", "05.03.1990");
    fuzzrig::run([] {
        portfolio::readShareFile("ALPHA.DPT");
        portfolio::checkPassword();
        portfolio::sellDepotShares("ALPHA.DPT");
        portfolio::bookDividend("ALPHA.DPT");
        portfolio::extendHolding("ALPHA.DPT");
        portfolio::enterCurrentPrices();
        portfolio::printShareList();
        portfolio::printPriceList();
        portfolio::printStopList();
        portfolio::printTargetList();
        portfolio::runPortfolioManager();
    });
    while (tui::activeWindow() > 0) {
        tui::closeWindow();
    }
    tui::doneWindows();
    return 0;
}
