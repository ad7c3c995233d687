#pragma once

class QFrame;
class QWidget;

// Thin divider lines in the theme's divider colour.
namespace ShellDivider {
[[nodiscard]] QFrame *horizontal(QWidget *parent = nullptr);
[[nodiscard]] QFrame *vertical(QWidget *parent = nullptr);
} // namespace ShellDivider
