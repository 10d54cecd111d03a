// Entry of the portfolio manager (placeholder until the manager is built).
#include "portfolio/portfolio.h"

namespace portfolio {

void runPortfolioManager() {}

}  // namespace portfolio
