// Puts the benchmarks' latest figures beside their goals: reads the goals file and the JSON
// that each benchmark program wrote, prints a table and writes the same as one JSON file.
//
//   bench_report GOALS.json RESULTS_DIR OUT.json
//
// A goal names the program, the benchmark (its name as printed, without an aggregate suffix),
// the figure ("real_time", "cpu_time" or a counter), the unit to show it in and the limit. Where
// a benchmark ran with repetitions its median is used. Exit status 0 either way: the table is
// for people; a figure over its goal is marked, a missing one says why.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

double toUnit(double value, const std::string& from, const std::string& to) {
    static const std::map<std::string, double> seconds = {
        {"ns", 1e-9}, {"us", 1e-6}, {"ms", 1e-3}, {"s", 1.0}};
    auto f = seconds.find(from), t = seconds.find(to);
    if (f == seconds.end() || t == seconds.end()) return value;
    return value * f->second / t->second;
}

std::optional<json> readJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// Whether a run is the named benchmark: its name, or its name with the options the library
// appends ("/iterations:20", "/min_time:2.000", "/real_time").
bool sameBenchmark(const std::string& runName, const std::string& name) {
    if (runName == name) return true;
    if (runName.compare(0, name.size() + 1, name + "/") != 0) return false;
    const std::string rest = runName.substr(name.size() + 1);
    return rest.find(':') != std::string::npos || rest == "real_time";
}

// The run of `name` in a program's output: its median when it ran with repetitions.
const json* findRun(const json& results, const std::string& name) {
    const json* plain = nullptr;
    const auto list = results.find("benchmarks"); // by reference: the caller keeps the pointer
    if (list == results.end() || !list->is_array()) return nullptr;
    for (const json& b : *list) {
        const std::string runName = b.value("run_name", b.value("name", ""));
        if (!sameBenchmark(runName, name)) continue;
        const std::string aggregate = b.value("aggregate_name", "");
        if (aggregate == "median") return &b;
        if (aggregate.empty() && !plain) plain = &b;
    }
    return plain;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_report GOALS.json RESULTS_DIR OUT.json\n");
        return 2;
    }
    auto goals = readJson(argv[1]);
    if (!goals || !goals->is_array()) {
        std::fprintf(stderr, "bench_report: %s: expected an array of goals\n", argv[1]);
        return 2;
    }
    const fs::path resultsDir = argv[2];
    std::map<std::string, std::optional<json>> programs;
    json out = json::array();
    fmt::print("{:<58} {:>12} {:>12}  {}\n", "figure", "measured", "goal", "");
    for (const json& g : *goals) {
        const std::string program = g.value("program", ""), name = g.value("benchmark", "");
        const std::string figure = g.value("figure", "real_time"), unit = g.value("unit", "");
        const std::string what = g.value("what", name);
        const double goal = g.value("goal", 0.0);
        const bool higherIsBetter = g.value("higher_is_better", false);
        if (!programs.count(program)) programs[program] = readJson(resultsDir / (program + ".json"));
        json row = {{"what", what},     {"program", program}, {"benchmark", name},
                    {"figure", figure}, {"unit", unit},       {"goal", goal}};
        std::string note;
        const json* run = programs[program] ? findRun(*programs[program], name) : nullptr;
        if (!run) {
            note = programs[program] ? "not run" : "no results";
        } else if (run->value("error_occurred", false)) {
            note = "skipped: " + run->value("error_message", std::string());
        } else if (!run->contains(figure)) {
            note = "no figure " + figure;
        } else {
            double value = (*run)[figure].get<double>();
            if (figure == "real_time" || figure == "cpu_time")
                value = toUnit(value, run->value("time_unit", "ns"), unit);
            const bool met = higherIsBetter ? value >= goal : value <= goal;
            row["measured"] = value;
            row["met"] = met;
            note = met ? "ok" : "OVER GOAL";
        }
        row["note"] = note;
        const std::string measured =
            row.contains("measured") ? fmt::format("{:.4g} {}", row["measured"].get<double>(), unit) : "-";
        fmt::print("{:<58} {:>12} {:>12}  {}\n", what.substr(0, 58), measured,
                   fmt::format("{}{:g} {}", higherIsBetter ? ">=" : "<=", goal, unit), note);
        out.push_back(row);
    }
    std::ofstream file(argv[3]);
    file << out.dump(2) << "\n";
    if (!file) {
        std::fprintf(stderr, "bench_report: cannot write %s\n", argv[3]);
        return 1;
    }
    fmt::print("report written to {}\n", argv[3]);
    return 0;
}
