/*
 * Builds the process request for one plug-in run and hands it to ShellAndWait, with or without a
 * time limit. Both RunPlugin overloads build their request through PluginRequest, so the program,
 * its single optional switch, the working folder and the home variable are the same with or
 * without a limit. Each overload logs the command line before starting the program.
 */
#include "plugins/modPluginRun.h"

#include "launch/modCommandLine.h"
#include "plugins/modPluginFiles.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

ProcessRequest PluginRequest(const AppState& state, const std::string& programPath,
                             const std::string& switchText) {
  ProcessRequest request;
  request.program = programPath;
  if (!switchText.empty()) request.arguments.push_back(switchText);
  request.workingFolder = PluginsFolder(state);
  // The program folder is passed with its trailing slash removed.
  request.environment.emplace_back(kHomeVariable, RemoveTrailingSlash(state.appDir));
  return request;
}

WaitedRun RunPlugin(AppState& state, const std::string& programPath,
                    const std::string& switchText) {
  const ProcessRequest request = PluginRequest(state, programPath, switchText);
  DebugLog("Shelling: " + DescribeCommand(request.program, request.arguments));
  return ShellAndWait(state, request);
}

WaitedRun RunPlugin(AppState& state, const std::string& programPath, const std::string& switchText,
                    std::chrono::milliseconds limit) {
  const ProcessRequest request = PluginRequest(state, programPath, switchText);
  DebugLog("Shelling: " + DescribeCommand(request.program, request.arguments));
  return ShellAndWait(state, request, limit);
}

}  // namespace zd
