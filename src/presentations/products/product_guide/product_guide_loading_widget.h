#pragma once

#include <QWidget>

#include <optional>

class QProgressBar;

// The guide viewer's wait: the app logo over an accent progress bar, indeterminate without a
// progress, the column a third down the height.
class ProductGuideLoadingWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ProductGuideLoadingWidget(std::optional<double> progress = std::nullopt, QWidget *parent = nullptr);

    [[nodiscard]] QProgressBar *bar() const { return m_bar; }

private:
    QProgressBar *m_bar;
};
