#pragma once

class QVBoxLayout;
class QWidget;

// The body of a page with a sidebar of its own (the shell, the products and the profile sections).
namespace SideBarBody {

// The sidebar, a thin divider and `content` beside them, taking the room left, in a row that
// goes into the page's `column` with its stretch.
void add(QVBoxLayout *column, QWidget *sideBar, QWidget *content);

} // namespace SideBarBody
