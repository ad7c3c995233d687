#pragma once

#include <QCoroTask>
#include <QWidget>

class VDNavigator;

// The profile section: the title bar, the menu on the left and the section's own navigator on
// the right, opening on My Profile. Looks up the company's country once the countries arrive.
class ProfilePage final : public QWidget {
    Q_OBJECT
public:
    explicit ProfilePage(QWidget *parent = nullptr);
    ~ProfilePage() override;

    [[nodiscard]] VDNavigator *navigator() const { return m_navigator; }

private:
    QCoro::Task<void> handleCountryUpdate();

    VDNavigator *m_navigator = nullptr;
};
