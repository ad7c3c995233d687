#pragma once

class QDialog;
class QHBoxLayout;
class QLabel;
class QWidget;

// The title row of the team dialogs: `title` in the heading size taking the free width, then a
// close button of `closeIcon` (made in `parent`, named "dialogClose") that rejects `dialog`.
namespace ProfileDialogTitleRow {

[[nodiscard]] QHBoxLayout *make(QLabel *title, QDialog *dialog, QWidget *parent, int closeIcon);

} // namespace ProfileDialogTitleRow
