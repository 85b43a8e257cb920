#pragma once
// The soak's checker over the logs of a scenario played elsewhere (the
// Windows bot beside the stand-in client under Wine): the scenario's
// commands and the logged events are merged by time and heard in order.
#include <string>
#include <vector>

namespace vantors::soak {

struct LogCheckResult {
  bool ok = true;
  std::string failure;
  double hours = 0;  // the scenario's length
  long long acts = 0;
  long long checks = 0;
};

LogCheckResult CheckLogs(const std::string& scenario_path, const std::vector<std::string>& log_paths);

}  // namespace vantors::soak
