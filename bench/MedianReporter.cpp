#include "MedianReporter.h"

#include <iostream>
#include <stdexcept>

MedianReporter::MedianReporter() : ConsoleReporter(OO_None) {
    SetOutputStream(&std::cerr);
}

void MedianReporter::ReportRuns(const std::vector<Run> &reports) {
    for (const Run &run : reports) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" ||
            run.error_occurred)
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
