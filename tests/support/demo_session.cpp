#include "demo_session.h"

#include <cstdlib>

namespace gw::test {

namespace {

::testing::AssertionResult Failed(TmuxSession& t, const std::string& what) {
  return ::testing::AssertionFailure() << what << "\n" << t.Screen();
}

}  // namespace

std::string GridwiseProgram() {
  return std::string(GRIDWISE_BINARY_DIR) + "/gridwise";
}
std::string GridwiseDataTool() {
  return std::string(GRIDWISE_BINARY_DIR) + "/gridwise-data";
}
std::filesystem::path DemoSources() {
  return std::filesystem::path(GRIDWISE_SOURCE_DIR) / "data" / "demo";
}

::testing::AssertionResult BuildDemoSeason(const std::filesystem::path& dir) {
  const std::string build = GridwiseDataTool() + " build '" + DemoSources().string() + "' '" +
                            dir.string() + "' >/dev/null";
  if (std::system(build.c_str()) != 0) return ::testing::AssertionFailure() << build;
  return ::testing::AssertionSuccess();
}

DemoSession::DemoSession(const std::filesystem::path& dir, const Environment& environment,
                         bool stayAfterExit)
    : TmuxSession(MakeOptions(dir, environment, stayAfterExit)) {}

TmuxSession::Options DemoSession::MakeOptions(const std::filesystem::path& dir,
                                              const Environment& environment, bool stayAfterExit) {
  Options o;
  o.command = {GridwiseProgram()};
  o.workingDirectory = dir;
  o.environment = environment;
  o.stayAfterExit = stayAfterExit;
  return o;
}

::testing::AssertionResult DemoSession::EndWelcome(const std::string& barPrefix) {
  if (!Started()) return ::testing::AssertionFailure() << Error();
  if (!WaitForText("Press Any Key To Continue")) return Failed(*this, "no welcome");
  SendText("x");
  const bool bar = barPrefix.empty() ? WaitForText("F10=Quit") : WaitForRowPrefix(1, barPrefix);
  if (!bar) return Failed(*this, "no menu bar " + barPrefix);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DemoSession::ChooseWeek(int week) {
  SendKeys({"M-s", "Enter"});
  if (!WaitForText("Bowls")) return Failed(*this, "no week list");
  SendKeys({"Home"});
  for (int i = 1; i < week; ++i) SendKeys({"Down"});
  SendKeys({"Enter"});
  if (!WaitUntil([&] { return Screen().find("Bowls") == std::string::npos; })) {
    return Failed(*this, "the week list stays");
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DemoSession::OpenMenu(const std::string& altKey,
                                                 const std::string& entry) {
  SendKeys({altKey});
  if (!WaitForText(entry)) return Failed(*this, "no " + entry);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult DemoSession::Quit() {
  SendKeys({"F10"});
  if (!WaitForText("Exit Program? (Y/N)")) return Failed(*this, "no exit question");
  SendText("y");
  return ::testing::AssertionSuccess();
}

bool DemoSession::WaitForExit() {
  return WaitUntil([&] { return ProgramPid() < 0 || PaneDead(); });
}

}  // namespace gw::test
