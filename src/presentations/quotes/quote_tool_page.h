#pragma once

#include <QWidget>

class VDNavigator;

// The quote tool section's screen: its own navigator under "Navigator Key for Quote Tool"
// holding the one home page.
class QuoteToolPage final : public QWidget {
    Q_OBJECT
public:
    explicit QuoteToolPage(QWidget *parent = nullptr);
    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

private:
    VDNavigator *m_navigator = nullptr;
};
