// Portfolio manager: depots of real share holdings in text mode.
#pragma once

namespace portfolio {

// Runs the manager's menu loop in text mode; returns when the user leaves it.
void runPortfolioManager();

}  // namespace portfolio
