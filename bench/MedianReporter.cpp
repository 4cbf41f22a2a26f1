#include "MedianReporter.h"

#include <iostream>
#include <stdexcept>
#include <type_traits>

namespace {

// True when the run measured nothing. Google Benchmark 1.8 replaced the run's error flag by the
// reason it was skipped (an error or the benchmark's own choice); both releases are in use.
template <typename R> bool measuredNothing(const R &run) {
    if constexpr (requires { run.skipped; })
        return run.skipped != std::remove_cvref_t<decltype(run.skipped)>::NotSkipped;
    else
        return run.error_occurred;
}

} // namespace

MedianReporter::MedianReporter() : ConsoleReporter(OO_None) {
    SetOutputStream(&std::cerr);
}

void MedianReporter::ReportRuns(const std::vector<Run> &reports) {
    for (const Run &run : reports) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" ||
            measuredNothing(run))
            continue;
        const double seconds =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        m_medianMs[run.run_name.function_name] = seconds * 1e3;
    }
    ConsoleReporter::ReportRuns(reports);
}

double MedianReporter::medianMs(const std::string &name) const {
    const auto found = m_medianMs.find(name);
    if (found == m_medianMs.end())
        throw std::runtime_error("no median for " + name);
    return found->second;
}
