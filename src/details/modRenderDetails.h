#pragma once
// Showing pages in the details pane: the details and notice pages are built from the skin's
// templates into the render folder and the pane is pointed at the result.
#include <string>

#include "details/modDetailsPage.h"
#include "shell/AppState.h"

namespace zd {

// Builds the details page into the render folder and shows it. Each failing step is reported
// as "frmMain.RenderDetails()" and the page is built from what is left.
void RenderDetails(AppState& state, const DetailsRequest& request);
// Builds the notice page into the render folder and shows it; failures reach the caller.
void ShowNotice(AppState& state, const std::string& heading, const std::string& noticeHtml);
// Points the details pane at a file path or address.
void ShowPage(AppState& state, const std::string& address);

}  // namespace zd
