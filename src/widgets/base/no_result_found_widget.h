#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

// Fills an area that has nothing to show: the logo, then the message, or the search terms that
// found nothing.
class NoResultFoundWidget final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double imageSize = 200;
        // Unset: 22 for the message and headline, 18 for the terms.
        std::optional<double> textSize{};
        // Unset: "No Data Available".
        std::optional<QString> message{};
        QStringList searchTerms{};
        bool upperCaseTerms = true;
    };

    explicit NoResultFoundWidget(QWidget *parent = nullptr);
    explicit NoResultFoundWidget(Options options, QWidget *parent = nullptr);

    // The terms as drawn: quotation marks, and a comma after each term unless it equals the last.
    [[nodiscard]] static QStringList termTexts(const QStringList &terms, bool upperCase);

    // As wide as its texts unwrapped: a layout that centres the view gives it this width (or all
    // it has, when less) after taking its height for the whole width, so the texts then wrap no
    // further than that height allows and stay under the logo.
    [[nodiscard]] QSize sizeHint() const override;

    // Another message in place of the shown one (a view without search terms).
    void setMessage(const QString &message);

private:
    Options m_options;
};
