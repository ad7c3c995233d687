#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The banner over a section that the app-wide search opened with its query: "Searched Results
// for: "query"" on one line and a "Clear" link at its end; a divider under it.
class GeneralSearchResultTileWidget final : public QWidget {
    Q_OBJECT
public:
    GeneralSearchResultTileWidget(const QString &query, std::function<void()> onClear, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *clearButton() const { return m_clear; }
    [[nodiscard]] QString text() const { return m_fullText; }

    static constexpr int bannerHeight = 48;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_fullText;
    QLabel *m_label;
    QPushButton *m_clear;
};
