/*
 * Runs a pop-up list look by look until a choice its rules accept or a cancel, optionally closing
 * it afterwards.
 */
#include "tui/lists.h"

namespace gw {

namespace {

bool Ends(const ListResult& result, const ListRules& rules) {
  if (result.outcome == ListOutcome::kChosen) {
    // A refused choice does not end the run, so another look follows with the list still open.
    return !rules.choosable || rules.choosable(result.choice);
  }
  return result.outcome == ListOutcome::kCancelled;
}

}  // namespace

ListResult RunList(PopupMenu& list, const std::vector<std::string>& items, int choice, int width,
                   int bottomRow, const ScreenColors& colors, const ListRules& rules) {
  ListResult result = list.Open(items, choice, width, bottomRow, colors);
  for (;;) {
    // The highlight is followed before the end test, so the opening look and the final one both
    // reach followHighlight.
    if (rules.followHighlight) rules.followHighlight(result.choice);
    if (Ends(result, rules)) return result;
    result = list.Look();
  }
}

ListResult RunListToEnd(const std::vector<std::string>& items, int choice, int width, int bottomRow,
                        const ScreenColors& colors, const ListRules& rules) {
  PopupMenu list;
  const ListResult result = RunList(list, items, choice, width, bottomRow, colors, rules);
  list.Close();
  return result;
}

}  // namespace gw
