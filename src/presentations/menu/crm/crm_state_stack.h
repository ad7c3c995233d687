#pragma once

class QStackedWidget;
class QWidget;

// The stack of a CRM panel's states (loading, failure, the content), filling `owner` edge to edge;
// the caller adds the pages.
[[nodiscard]] QStackedWidget *crmStateStack(QWidget *owner);
