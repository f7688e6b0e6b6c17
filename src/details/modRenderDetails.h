#pragma once
// Showing pages in the details pane: the details and notice pages are built from the skin's
// templates into the render folder and the pane is pointed at the result.
#include <string>

#include "details/modDetailsPage.h"
#include "details/modItemSelection.h"
#include "shell/AppState.h"

namespace zd {

// Builds the details page into the render folder and shows it. Each failing step is reported
// as "frmMain.RenderDetails()" and the page is built from what is left (no template gives an
// empty page).
void RenderDetails(AppState& state, const DetailsRequest& request);
// Builds the notice page into the render folder and shows it; failures reach the caller.
void ShowNotice(AppState& state, const std::string& heading, const std::string& noticeHtml);
// Writes a page of the details pane into the render folder and returns its path. A render
// folder that cannot be written (a program folder of another user's) gives way to the private
// scratch folder, and the user is told once.
std::string WriteRenderedPage(AppState& state, const std::string& name, const std::string& page);
// Points the details pane at a file path or address.
void ShowPage(AppState& state, const std::string& address);
// The drive summary of a drive item as a notice; `fontTag` is [HTML] "Default font tag".
void ShowDriveSummary(AppState& state, const std::string& rootPath, const std::string& driveName,
                      const std::string& fontTag);
// Shows what an item click gathered (nothing, a notice, a drive summary or the details page).
void ShowItemSelection(AppState& state, const ItemSelection& selection, const std::string& fontTag);

}  // namespace zd
