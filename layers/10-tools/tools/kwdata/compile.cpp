// The whole run of kwdata: every content source read, checked and written as a game file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/kwdata/internal.h"

namespace kwdata {

namespace {

struct Output {
    std::string name;
    std::string bytes;
};

// One source and the files made from it.
struct Unit {
    std::string source;                // relative to the content folder
    std::vector<std::string> outputs;  // the file names it writes
};

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

int compileContent(const std::string& contentDir, const std::string& outDir, const Options& options,
                   Report& report) {
    std::vector<Output> outputs;
    std::vector<std::string> skipped;  // outputs not written (partial runs only)
    bool failed = false;

    // Reads one source; a missing one is an error or, in a partial run, a warning.
    auto load = [&](const Unit& unit, std::string& text) {
        std::string path = contentDir + "/" + unit.source;
        if (readFile(path, text)) {
            return true;
        }
        std::string names;
        for (const std::string& o : unit.outputs) {
            names += (names.empty() ? "" : ", ") + o;
        }
        std::string message = path + ": missing (needed for " + names + ")";
        if (options.partial) {
            report.warnings.push_back(message);
            skipped.insert(skipped.end(), unit.outputs.begin(), unit.outputs.end());
        } else {
            report.errors.push_back(message);
            failed = true;
        }
        return false;
    };
    // Takes the faults of one source; true when it has none.
    auto settle = [&](const Unit& unit, Report& local) {
        if (local.errors.empty()) {
            return true;
        }
        if (options.partial) {
            for (const std::string& e : local.errors) {
                report.warnings.push_back(e);
            }
            report.warnings.push_back(contentDir + "/" + unit.source + ": has errors, not written");
            skipped.insert(skipped.end(), unit.outputs.begin(), unit.outputs.end());
        } else {
            report.errors.insert(report.errors.end(), local.errors.begin(), local.errors.end());
            failed = true;
        }
        return false;
    };

    std::string text;
    Unit shares{"shares.txt", {"AKTIERUN.DAT"}};
    std::vector<ShareSource> goodShares;  // for the checks of the news against the start prices
    if (load(shares, text)) {
        Report local;
        std::vector<ShareSource> s = parseShares(contentDir + "/" + shares.source, text, local);
        if (settle(shares, local)) {
            outputs.push_back({"AKTIERUN.DAT", writeShares(s)});
            goodShares = s;
        }
    }

    // The news need the media's line limits: without a good media.txt they cannot be checked.
    Unit media{"media.txt", {"MELDUNG.TXT", "MELDUNG.DAT"}};
    Unit news{"news.txt", {"MELDUNG.TXT", "MELDUNG.DAT"}};
    std::vector<MediumLimit> limits;
    if (load(media, text)) {
        Report local;
        std::vector<MediumArea> areas = parseMedia(contentDir + "/" + media.source, text, local);
        if (settle(media, local)) {
            limits = mediumLimits(areas);
        }
    }
    if (load(news, text) && !limits.empty()) {
        Report local;
        std::vector<NewsSource> n = parseNews(contentDir + "/" + news.source, text, limits, local);
        if (!goodShares.empty()) {
            checkDividendMarkdowns(contentDir + "/" + news.source, n, goodShares, local);
            checkSizeWords(contentDir + "/" + news.source, n, goodShares, local);
        }
        if (settle(news, local)) {
            NewsFiles files = writeNews(n);
            outputs.push_back({"MELDUNG.TXT", files.text});
            outputs.push_back({"MELDUNG.DAT", files.index});
        }
    }

    Unit glossary{"glossary.txt", {"INDEX.DAT"}};
    if (load(glossary, text)) {
        Report local;
        std::vector<GlossarySource> g =
            parseGlossary(contentDir + "/" + glossary.source, text, local);
        if (settle(glossary, local)) {
            outputs.push_back({"INDEX.DAT", writeGlossary(g)});
        }
    }

    for (int page = 1; page <= 20; ++page) {
        std::string name = "SEITE" + two(page);
        Unit unit{"pages/" + name + ".txt", {name + ".DAT"}};
        if (load(unit, text)) {
            Report local;
            std::vector<std::string> lines =
                parsePage(contentDir + "/" + unit.source, text, local, page);
            if (settle(unit, local)) {
                outputs.push_back({name + ".DAT", writePage(lines)});
            }
        }
    }

    Unit questions{"questions.txt", {"FRAGEN.DAT"}};
    if (load(questions, text)) {
        Report local;
        std::vector<QuestionSource> q =
            parseQuestions(contentDir + "/" + questions.source, text, local);
        if (settle(questions, local)) {
            outputs.push_back({"FRAGEN.DAT", writeQuestions(q)});
        }
    }

    if (failed) {
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        report.errors.push_back(outDir + ": cannot create the folder: " + ec.message());
        return 1;
    }
    // A file whose source is missing or faulty is removed, so that the disks take the
    // stand-in rather than an old version.
    for (const std::string& name : skipped) {
        std::filesystem::remove(outDir + "/" + name, ec);
    }
    for (const Output& o : outputs) {
        if (!writeFile(outDir + "/" + o.name, o.bytes)) {
            report.errors.push_back(outDir + "/" + o.name + ": cannot write the file");
            return 1;
        }
    }
    return 0;
}

}  // namespace kwdata
