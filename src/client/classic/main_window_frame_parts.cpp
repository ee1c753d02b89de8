// The parts of the main window's frame that their own panels fill: until
// they are built the frame calls them and they draw nothing and take no
// input.
#include "client/classic/main_window.h"

namespace vastrel::client::classic {

void MainWindow::drawReportModPanels(UiContext&) {}
void MainWindow::drawModPanelsButton(UiContext&) {}
void MainWindow::runModKeyAction(UiContext&) {}

}  // namespace vastrel::client::classic
