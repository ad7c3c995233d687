#pragma once

#include <QPointer>
#include <QWidget>

class AppSearchedDataWidget;
class VDTextController;
namespace textfields {
class VDTextField;
}

// The app-wide search dialog's content: the query field (search icon, "Search", a close button)
// and under it the results, both as wide as half the window within 700 to 1000, near the top of
// the window. The dialog that holds it (blurred window behind, closed by a click outside) is the
// sidebar's.
class AppGlobalSearchBarWidget final : public QWidget {
    Q_OBJECT
public:
    explicit AppGlobalSearchBarWidget(QWidget *parent = nullptr);
    ~AppGlobalSearchBarWidget() override;

    [[nodiscard]] VDTextController *searchController() const { return m_searchController; }
    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    [[nodiscard]] AppSearchedDataWidget *results() const { return m_results; }

    // Half the window's width, within the limits.
    [[nodiscard]] static qreal dialogWidthFor(int windowWidth);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void fitToWindow();

    VDTextController *m_searchController = nullptr;
    textfields::VDTextField *m_field = nullptr;
    AppSearchedDataWidget *m_results = nullptr;
    QPointer<QWidget> m_watchedWindow;
};
