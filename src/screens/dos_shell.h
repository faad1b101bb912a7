// Misc, "DOS Access": the user's command shell, with the whole screen put back afterwards.
#pragma once

namespace gw {

void OpenDosShell();

}  // namespace gw
