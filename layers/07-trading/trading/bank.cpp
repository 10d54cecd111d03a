// The bank windows over the trading screen: credit, savings book, fixed deposit, bond purchase
// and bond sale. The rules they apply are in bankrules.cpp.
#include <string>

#include "gamedata/gamedata.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/screens.h"
#include "trading/internal.h"
#include "trading/trading.h"

namespace trading {

namespace {

// The rectangle of all five windows.
constexpr int kX1 = 115, kY1 = 60, kX2 = 535, kY2 = 140;
constexpr int kAmountDigits = 7;

// What a window shows on its second and third line.
enum class Shown { CreditLine, Credit, Cash, Savings, FixedDeposit, Bonds };

// The texts of one window (CP437: \x81 ü).
struct WindowTexts {
    const char* title;
    int titleX;
    const char* labels[4];  // name, two values, the amount
    const char* help;
    int helpX;
};
// The EGA/VGA texts that differ from the CGA/Hercules ones; nullptr keeps the CGA text.
struct EgaTexts {
    const char* title = nullptr;
    const char* labels[4] = {nullptr, nullptr, nullptr, nullptr};
    const char* help = nullptr;
};

// One amount entry: where the field is, what is blanked and redrawn afterwards. The flags'
// defaults are what most entries do.
struct Entry {
    BankTransfer transfer = BankTransfer::TakeCredit;
    int fieldX = 0;               // e
    int blankX = 0;               // start of the bar that blanks the field after each entry
    int right = 0;                // r
    int redrawX = 0;              // changed values are written again here
    int redrawFromY = 0;          // 30: both values change, 40: only the third line's
    bool redrawAfterEsc = false;  // the values are written again even when nothing was booked
    bool blankedOnEga = true;     // the EGA/VGA fixed deposit leaves its withdrawal field as it is
    bool bellOnRefusal = false;   // CGA/Hercules: a refused key rings instead of beeping
};

struct BankWindow {
    WindowTexts texts;
    EgaTexts ega = {};  // none: the CGA/Hercules texts on both layouts
    int cgaFill;        // EGA/VGA: every window is filled with 15
    Shown shown[2];
    int valueWidth;
    bool keyLoop;  // F1/F2 until Esc; otherwise one entry, then the window closes
    Entry f1;
    Entry f2 = {};  // windows without a key loop have one entry
};

const BankWindow kCredit{
    .texts = {.title = "--   K r e d i t   --",
              .titleX = 115,
              .labels = {"Name............: ", "Ihre Kreditlinie: ", "Ihr Kredit......: ",
                         "Transferbetrag..:"},
              .help = "<F1> aufnehmen   <F2> zur\x81"
                      "ckzahlen     <ESC> Ende",
              .helpX = 14},
    .ega = {.help = "<F1> aufnehmen   <F2> zur\x81"
                    "ckzahlen    <ESC> Ende"},
    .cgaFill = 1,
    .shown = {Shown::CreditLine, Shown::Credit},
    .valueWidth = 9,
    .keyLoop = true,
    .f1 = {.transfer = BankTransfer::TakeCredit,
           .fieldX = 162,
           .blankX = 154,
           .right = 230,
           .redrawX = 154,
           .redrawFromY = 40},
    .f2 = {.transfer = BankTransfer::RepayCredit,
           .fieldX = 154,
           .blankX = 154,
           .right = 230,
           .redrawX = 154,
           .redrawFromY = 40,
           .redrawAfterEsc = true},
};

const BankWindow kSavings{
    .texts = {.title = "--    S P A R B U C H    --",
              .titleX = 100,
              .labels = {"Name..................: ", "Ihr Bargeld...........: ",
                         "Ihr Sparbuchstand.....: ", "Transferbetrag........:"},
              .help = "<F1> abheben    <F2> einzahlen  <ESC> Ende",
              .helpX = 14},
    .ega = {.title = "  --   S P A R B U C H   --",
            .labels = {nullptr, nullptr, nullptr, "Transfer-Betrag.......:"}},
    .cgaFill = 1,
    .shown = {Shown::Cash, Shown::Savings},
    .valueWidth = 7,
    .keyLoop = true,
    .f1 = {.transfer = BankTransfer::WithdrawSavings,
           .fieldX = 194,
           .blankX = 194,
           .right = 280,
           .redrawX = 194,
           .redrawFromY = 30,
           .bellOnRefusal = true},
    .f2 = {.transfer = BankTransfer::PaySavings,
           .fieldX = 194,
           .blankX = 194,
           .right = 280,
           .redrawX = 194,
           .redrawFromY = 30,
           .redrawAfterEsc = true},
};

const BankWindow kFixedDeposit{
    .texts = {.title = "--   F E S T G E L D   --",
              .titleX = 100,
              .labels = {"Name............: ", "Ihr Bargeld.....: ", "Ihr Festgeld....: ",
                         "Transferbetrag..:"},
              .help = "<F1> abheben    <F2> einzahlen  <ESC> Ende",
              .helpX = 10},
    .ega = {.title = "--     F E S T G E L D    --",
            .labels = {nullptr, nullptr, nullptr, "Transfer-Betrag.:"}},
    .cgaFill = 1,
    .shown = {Shown::Cash, Shown::FixedDeposit},
    .valueWidth = 7,
    .keyLoop = true,
    .f1 = {.transfer = BankTransfer::WithdrawDeposit,
           .fieldX = 146,
           .blankX = 146,
           .right = 250,
           .redrawX = 146,
           .redrawFromY = 30,
           .blankedOnEga = false},
    .f2 = {.transfer = BankTransfer::PayDeposit,
           .fieldX = 146,
           .blankX = 146,
           .right = 250,
           .redrawX = 146,
           .redrawFromY = 30,
           .redrawAfterEsc = true},
};

const BankWindow kBuyBonds{
    .texts = {.title = "- Kaufe Bundesschatzbriefe -",
              .titleX = 100,
              .labels = {"Name............: ", "Ihr Bargeld.....: ", "Ak.Schatzbr.Wert: ",
                         "Transferbetrag..:"},
              .help = "              <ESC> Ende",
              .helpX = 10},
    .cgaFill = 15,
    .shown = {Shown::Cash, Shown::Bonds},
    .valueWidth = 7,
    .keyLoop = false,
    .f1 = {.transfer = BankTransfer::BuyBonds, .fieldX = 146, .blankX = 146, .right = 250},
};

const BankWindow kSellBonds{
    .texts = {.title = "- Verkaufe Bundesschatzbriefe -",
              .titleX = 100,
              .labels = {"Name..............: ", "Ihr Bargeld.......: ", "Ihre Bd.Schatz-Br.: ",
                         "Transferbetrag....:"},
              .help = "              <ESC> Ende",
              .helpX = 10},
    .ega = {.labels = {"Name............: ", "Ihr Bargeld.....: ", "Ihre Bd.Schatzbr: ",
                       "Transferbetrag..:"}},
    .cgaFill = 15,
    .shown = {Shown::Cash, Shown::Bonds},
    .valueWidth = 7,
    .keyLoop = false,
    .f1 = {.transfer = BankTransfer::SellBonds, .fieldX = 146, .blankX = 146, .right = 250},
};

// The texts of the layout: the CGA/Hercules ones with the EGA/VGA differences put in.
WindowTexts textsFor(const BankWindow& window, bool ega) {
    WindowTexts t = window.texts;
    if (ega) {
        auto pick = [](const char* egaText, const char*& text) {
            if (egaText != nullptr) {
                text = egaText;
            }
        };
        pick(window.ega.title, t.title);
        for (int i = 0; i < 4; ++i) {
            pick(window.ega.labels[i], t.labels[i]);
        }
        pick(window.ega.help, t.help);
    }
    return t;
}

// One open window: its definition, layout and player.
struct Open {
    const BankWindow& window;
    WindowTexts texts;
    bool ega;
    int fill;
    GraphicsVariant variant;
    PlayerRecord& player;
};

double shownValue(Shown shown, const PlayerRecord& p) {
    switch (shown) {
        case Shown::CreditLine:
            return creditLine(p);
        case Shown::Credit:
            return p.credit;
        case Shown::Cash:
            return p.cash;
        case Shown::Savings:
            return p.savings;
        case Shown::FixedDeposit:
            return p.fixedDeposit;
        case Shown::Bonds:
            return p.federalBonds;
    }
    return 0.0;
}

void bar(int colour, int left, int top, int right, int bottom) {
    graph::setFillStyle(graph::SolidFill, colour);
    graph::bar(left, top, right, bottom);
}

void drawFrame(const Open& w) {
    const WindowTexts& t = w.texts;
    bar(w.fill, kX1, kY1, kX2, kY2);
    graph::setColor(0);
    graph::setLineStyle(graph::SolidLine, 0, graph::ThickWidth);
    graph::rectangle(kX1, kY1, kX2, kY2);
    graph::setLineStyle(graph::SolidLine, 0, graph::NormWidth);
    graph::rectangle(kX1 + 4, kY1 + 3, kX2 - 4, kY2 - 3);
    graph::outTextXY(kX1 + t.titleX, kY1 + 5, t.title);
    graph::line(kX1 + 4, kY1 + 14, kX2 - 4, kY1 + 14);
    graph::line(kX1 + 4, kY2 - 17, kX2 - 4, kY2 - 17);
    graph::outTextXY(kX1 + 10, kY1 + 20, t.labels[0] + w.player.name);
    for (int i = 0; i < 2; ++i) {
        std::string value =
            gamedata::formatReal(shownValue(w.window.shown[i], w.player), w.window.valueWidth, 0);
        graph::outTextXY(kX1 + 10, kY1 + 30 + 10 * i, t.labels[i + 1] + value);
    }
    graph::outTextXY(kX1 + 10, kY1 + 50, t.labels[3]);
    graph::outTextXY(kX1 + t.helpX, kY2 - 14, t.help);
}

// The values an entry changed, written again at the entry's place.
void redraw(const Open& w, const Entry& e) {
    bar(w.fill, kX1 + e.redrawX, kY1 + e.redrawFromY, kX1 + e.right, kY1 + 48);
    graph::setColor(0);
    for (int i = 0; i < 2; ++i) {
        int y = 30 + 10 * i;
        if (y >= e.redrawFromY) {
            graph::outTextXY(kX1 + e.redrawX, kY1 + y,
                             gamedata::formatReal(shownValue(w.window.shown[i], w.player),
                                                  w.window.valueWidth, 0));
        }
    }
}

void refuse(const Open& w, const Entry& e) {
    if (e.bellOnRefusal) {
        screens::bellText("\x07");
    } else {
        screens::refusalSignal(w.variant);
    }
}

// Amounts are asked for until one satisfies the bank or the player presses Esc. True when an
// amount was booked.
bool enterAmount(const Open& w, const Entry& e) {
    for (;;) {
        int16_t intValue = 0;
        double amount = 0.0;
        bool confirmed = false;
        readNumber(w.variant, static_cast<int16_t>(kX1 + e.fieldX), kY1 + 50, kAmountDigits,
                   intValue, amount, confirmed, 0, static_cast<uint8_t>(w.fill));
        if (!w.ega || e.blankedOnEga) {
            bar(w.fill, kX1 + e.blankX, kY1 + 50, kX1 + e.right, kY1 + 58);
        }
        if (!confirmed) {
            return false;
        }
        if (transferAmountAllowed(e.transfer, w.player, amount)) {
            bookTransfer(e.transfer, w.player, amount, gameState.currentRound);
            return true;
        }
    }
}

// A key of a window with a key loop: the precondition, the entry, the redraw.
void runKey(const Open& w, const Entry& e) {
    if (!transferKeyAllowed(e.transfer, w.player, gameState.currentRound)) {
        refuse(w, e);
        return;
    }
    if (enterAmount(w, e) || e.redrawAfterEsc) {
        redraw(w, e);
    }
}

void runWindow(const BankWindow& window, GraphicsVariant variant, int player) {
    bool ega = variant == GraphicsVariant::EgaVga;
    Open w{window,  textsFor(window, ega),    ega, ega ? 15 : window.cgaFill,
           variant, gameState.players[player]};
    // The thick outer frame reaches one pixel beyond the rectangle; that pixel is saved too so
    // that closing leaves no trace of it on the trading screen.
    screens::SavedScreen saved = screens::saveArea(kX1 - 1, kY1 - 1, kX2 + 1, kY2 + 1);
    drawFrame(w);
    if (window.keyLoop) {
        for (;;) {
            uint8_t scan = screens::readKeyScan().scan;
            if (scan == keyboard::ScanEsc) {
                break;
            }
            if (scan == keyboard::ScanF1) {
                runKey(w, window.f1);
                if (window.f1.transfer == BankTransfer::WithdrawDeposit) {
                    renewDepositPeriod(w.player, gameState.currentRound);
                }
            } else if (scan == keyboard::ScanF2) {
                runKey(w, window.f2);
            }
        }
    } else {
        enterAmount(w, window.f1);
        if (window.f1.transfer == BankTransfer::SellBonds) {
            renewBondPeriod(w.player, gameState.currentRound);
        }
    }
    screens::restoreScreen(saved);
}

}  // namespace

void creditWindow(GraphicsVariant variant, int player) {
    runWindow(kCredit, variant, player);
}

void savingsWindow(GraphicsVariant variant, int player) {
    runWindow(kSavings, variant, player);
}

void fixedDepositWindow(GraphicsVariant variant, int player) {
    runWindow(kFixedDeposit, variant, player);
}

void buyBondsWindow(GraphicsVariant variant, int player) {
    runWindow(kBuyBonds, variant, player);
}

void sellBondsWindow(GraphicsVariant variant, int player) {
    runWindow(kSellBonds, variant, player);
}

}  // namespace trading
