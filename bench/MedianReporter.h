#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// Google Benchmark's console report (to standard error, for people), keeping
// each benchmark's median wall time for the figures computed from them.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter();
    void ReportRuns(const std::vector<Run> &reports) override;

    // The median of `name` in milliseconds; throws if it did not run.
    double medianMs(const std::string &name) const;

private:
    std::map<std::string, double> m_medianMs;
};
