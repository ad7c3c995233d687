#pragma once

#include "widgets/base/vd_flag_size.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

struct VDCountryFlagViewerStyle {
    QColor fallbackColor;
    QColor loaderColor;
    int codeFallbackRadius = 6; // the grey block of a flag asked for by code

    [[nodiscard]] static VDCountryFlagViewerStyle defaults();
};

struct VDCountryFlagViewerParams {
    VDFlagSize size{28, 18, 4};
    QString countryIso2{};       // two-letter code; blank: look the name up
    QString country{};           // the country's name, matched after trimming, case-sensitive
    std::function<void()> onTap; // only on a flag found by name
};

// A country's flag as a small rounded picture, by code or by the country's name in the shared
// countries list. A code that is not two letters, a missing asset, an unknown name and a failed
// list all show a grey block.
class VDCountryFlagViewerWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { flag, fallback, loading };

    explicit VDCountryFlagViewerWidget(VDCountryFlagViewerParams params, QWidget *parent = nullptr,
                                       VDCountryFlagViewerStyle style = VDCountryFlagViewerStyle::defaults());

    // The asset of a code: only two letters a-z after lower-casing name one; none otherwise or
    // when the app ships no such flag.
    [[nodiscard]] static std::optional<QString> flagAssetPath(const QString &code);

    [[nodiscard]] Shown shown() const { return m_shown; }
    [[nodiscard]] const QString &shownPath() const { return m_path; }
    [[nodiscard]] QSize sizeHint() const override { return {m_params.size.width, m_params.size.height}; }

    // Re-reads the countries list (the owner's rebuild); a failed list is asked for again.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showCurrent();
    void showPath(const std::optional<QString> &path, int fallbackRadius);

    VDCountryFlagViewerParams m_params;
    VDCountryFlagViewerStyle m_style;
    Shown m_shown = Shown::loading;
    QString m_path;
    QPixmap m_pixmap;
    int m_fallbackRadius = 4;
    bool m_byName = false;
};
