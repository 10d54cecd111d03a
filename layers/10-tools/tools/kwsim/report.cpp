// kwsim's report: a table for the terminal and one JSON object.
#include <cstdio>
#include <string>

#include "tools/kwsim/kwsim.h"

namespace kwsim {

namespace {

// Turns finished summaries into text, either as fixed-width rows for reading or as a JSON object
// for other programs. Both forms walk the summaries in the order given and compute nothing beyond
// scaling and rounding. The table shows shares as percentages, while the JSON keeps them as
// fractions from 0 to 1. In both, a median round of 0 stands for an event that no game or player
// had.
std::string format(const char* pattern, double a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

// A JSON number: integers as such, the rest with six significant digits; never NaN or inf.
std::string number(double x) {
    // NaN is the one value unequal to itself, and the bounds catch both infinities. JSON has no
    // way to write any of them, so a 0 keeps the output parseable.
    if (!(x == x) || x > 1e300 || x < -1e300) {
        return "0";
    }
    // 0.123456789 becomes 0.123457, and 1234567 becomes 1.23457e+06, which is still a valid JSON
    // number.
    return format("%.6g", x);
}

}  // namespace

std::string formatTable(const Options& options, const std::vector<Summary>& summaries) {
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line,
                  "kwsim: %d games per row, %d players, start capital %.0f DM, seed %u\n\n",
                  options.games, options.players, options.capital, options.seed);
    out += line;
    out +=
        "strategy   rounds games  mill%  mill.rd  elim%  el.gm%  elim.rd  1st.el  crash%"
        "   worth p10   worth med   worth p90  index p5  med   p95  cuts  splits  games/s\n";
    for (const Summary& s : summaries) {
        // The widths here follow the header text above, and the 19 arguments must keep the order
        // and types of the pattern; change all three together. A share of 0.125 prints as 12.5,
        // and median rounds are rounded to whole numbers.
        std::snprintf(line, sizeof line,
                      "%-10s %6d %5d %6.1f %8.0f %6.1f %7.1f %8.0f %7d %7.1f %11.0f %11.0f %11.0f"
                      " %9.2f %5.2f %5.2f %5.1f %7.1f %8.0f\n",
                      strategyName(s.strategy), s.rounds, s.games, 100 * s.millionaireShare,
                      s.millionaireMedianRound, 100 * s.eliminationShare,
                      100 * s.eliminationGameShare, s.eliminationMedianRound,
                      s.firstEliminationRound, 100 * s.crashShare, s.netWorthP10, s.netWorthMedian,
                      s.netWorthP90, s.indexP5, s.indexMedian, s.indexP95, s.cutsPerGame,
                      s.splitsPerGame, s.gamesPerSecond);
        out += line;
    }
    return out;
}

// Builds the text by hand without escaping, which works because the only strings put in are the
// fixed strategy names. With no summaries the results array is simply empty.
std::string formatJson(const Options& options, const std::vector<Summary>& summaries) {
    std::string out = "{\"games\":" + std::to_string(options.games) +
                      ",\"players\":" + std::to_string(options.players) +
                      ",\"seed\":" + std::to_string(options.seed) +
                      ",\"capital\":" + number(options.capital) + ",\"results\":[";
    for (size_t i = 0; i < summaries.size(); ++i) {
        const Summary& s = summaries[i];
        // The comma goes before every entry but the first, as JSON allows none after the last.
        out += i ? "," : "";
        out += std::string("{\"strategy\":\"") + strategyName(s.strategy) + "\"";
        out += ",\"rounds\":" + std::to_string(s.rounds);
        out += ",\"games\":" + std::to_string(s.games);
        out += ",\"millionaires\":{\"share\":" + number(s.millionaireShare) +
               ",\"medianRound\":" + number(s.millionaireMedianRound) + "}";
        out += ",\"eliminations\":{\"share\":" + number(s.eliminationShare) +
               ",\"gameShare\":" + number(s.eliminationGameShare) +
               ",\"medianRound\":" + number(s.eliminationMedianRound) +
               ",\"firstRound\":" + std::to_string(s.firstEliminationRound) + "}";
        out += ",\"crashShare\":" + number(s.crashShare);
        out += ",\"netWorth\":{\"p10\":" + number(s.netWorthP10) +
               ",\"median\":" + number(s.netWorthMedian) + ",\"p90\":" + number(s.netWorthP90) +
               "}";
        out += ",\"indexRatio\":{\"p5\":" + number(s.indexP5) +
               ",\"median\":" + number(s.indexMedian) + ",\"p95\":" + number(s.indexP95) + "}";
        out += ",\"cutsPerGame\":" + number(s.cutsPerGame);
        out += ",\"splitsPerGame\":" + number(s.splitsPerGame);
        out += ",\"gamesPerSecond\":" + number(s.gamesPerSecond) + "}";
    }
    out += "]}\n";
    return out;
}

}  // namespace kwsim
