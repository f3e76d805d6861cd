#pragma once
// The run's --log and --trace files. A write that fails (a full disk, a closed pipe) is reported
// once on stderr, the file is closed, and the run can tell at its end that the file is cut short.
namespace host {

bool logFileFailed();
bool traceFileFailed();

} // namespace host
