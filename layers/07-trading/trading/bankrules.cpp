// The bank's rules for the five windows: credit line, key and amount conditions, bookings and
// the renewal of the withdrawal periods. Nothing here draws.
#include "trading/rules.h"
#include "trading/trading.h"

namespace trading {

// The credit line is half the current value of the player's shares, so it moves with the prices:
// shares worth 10000 give a line of 5000.
double creditLine(const PlayerRecord& player) {
    return sharesValue(player) / 2.0;
}

// Decides whether a window's key may be used at all, before an amount is known;
// transferAmountAllowed then judges the sum. Kinds without a condition of their own fall to the
// default and are open.
bool transferKeyAllowed(BankTransfer transfer, const PlayerRecord& p, int currentRound) {
    switch (transfer) {
        case BankTransfer::TakeCredit: {
            double line = creditLine(p);
            // Refused once the debt has reached the line: with a line of 5000 and a credit of 5000
            // nothing is left to take. The second test also refuses a player without share value.
            return line > p.credit && line > 0.0;
        }
        case BankTransfer::RepayCredit:
            return p.credit > 0.0;
        case BankTransfer::WithdrawSavings:
            return p.savings > 0.0 && currentRound - p.savingsPeriodStart <= kSavingsRounds;
        case BankTransfer::WithdrawDeposit:
            return p.fixedDeposit > 0.0;
        default:
            return true;
    }
}

bool transferAmountAllowed(BankTransfer transfer, const PlayerRecord& p, double a) {
    switch (transfer) {
        case BankTransfer::TakeCredit:
            return a <= creditLine(p) - p.credit;
        // The strict comparison with cash means a payment can't use up the last of it: with 500 in
        // cash, 499 passes and 500 doesn't.
        case BankTransfer::RepayCredit:
            return a <= p.credit && a < p.cash;
        case BankTransfer::WithdrawSavings:
            // The limit applies to the sum of withdrawals in the period, so what was taken earlier
            // counts against the new amount.
            return a <= p.savings && p.savingsWithdrawn + a <= kSavingsLimit;
        case BankTransfer::PaySavings:
            return a < p.cash;
        case BankTransfer::WithdrawDeposit:
            return a <= p.fixedDeposit && p.depositWithdrawn + a <= kDepositLimit;
        case BankTransfer::PayDeposit:
            return a >= kDepositMinimum && a < p.cash;
        case BankTransfer::BuyBonds:
            return a > kBondsMinimum && a < p.cash;
        case BankTransfer::SellBonds:
            return a <= p.federalBonds && p.federalBondsWithdrawn + a <= kBondsLimit;
    }
    return false;
}

// Books without checking anything, so both conditions must have been tested first. Only
// withdrawals and bond sales raise the withdrawn totals that the limits are measured against.
void bookTransfer(BankTransfer transfer, PlayerRecord& p, double a, int currentRound) {
    switch (transfer) {
        case BankTransfer::TakeCredit:
            p.cash += a;
            p.credit += a;
            break;
        case BankTransfer::RepayCredit:
            p.cash -= a;
            p.credit -= a;
            break;
        case BankTransfer::WithdrawSavings:
            p.cash += a;
            p.savings -= a;
            p.savingsWithdrawn += a;
            break;
        case BankTransfer::PaySavings:
            p.cash -= a;
            p.savings += a;
            break;
        case BankTransfer::WithdrawDeposit:
            p.cash += a;
            p.fixedDeposit -= a;
            p.depositWithdrawn += a;
            break;
        case BankTransfer::PayDeposit:
            p.cash -= a;
            p.fixedDeposit += a;
            break;
        case BankTransfer::BuyBonds:
            p.cash -= a;
            p.federalBonds += a;
            p.federalBondsPeriodStart = static_cast<uint8_t>(currentRound);
            break;
        case BankTransfer::SellBonds:
            p.cash += a;
            p.federalBonds -= a;
            p.federalBondsWithdrawn += a;
            break;
    }
}

// Opens a new period only when more than kDepositRounds rounds have passed; the round at exactly
// that distance still belongs to the old one. True tells the caller that the withdrawn total was
// cleared.
bool renewDepositPeriod(PlayerRecord& p, int currentRound) {
    if (currentRound - p.depositPeriodStart <= kDepositRounds) {
        return false;
    }
    p.depositPeriodStart = static_cast<uint8_t>(currentRound);
    p.depositWithdrawn = 0.0;
    return true;
}

bool renewBondPeriod(PlayerRecord& p, int currentRound) {
    if (currentRound - p.federalBondsPeriodStart <= kBondRounds) {
        return false;
    }
    p.federalBondsPeriodStart = static_cast<uint8_t>(currentRound);
    p.federalBondsWithdrawn = 0.0;
    return true;
}

}  // namespace trading
