/*
 * Builds each widget named in a data table from one string that holds a bold tag and an image tag,
 * then checks what its labels and tooltips would display. The data rows supply builder functions;
 * the test calls the row's builder once in English and once in Arabic, shows the widget and walks
 * its tree with placesShowingAsTyped(). Alongside this, an inotify watch on the picture named in
 * the string reports whether drawing the widget opened that file. initTestCase() has to run first,
 * because it creates the picture and the string that the builders and the watch share.
 */
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/gallery/gallery_video_local_model_v2.h"
#include "data/models/remote/catalog/softwares_remote_model.h"
#include "data/models/remote/crm/crm_import_remote_models.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "l10n/app_localizations.h"
#include "presentations/gallery/youtube_video_tile.h"
#include "presentations/menu/crm/home/crm_like_duplicate_list_view_widget.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_details_table_widget.h"
#include "presentations/products/product_related_videos_row_widget.h"
#include "presentations/quotes/product_highlight_popup_widget.h"
#include "session_test_scope.h"
#include "widgets/products/download_product_grid_card.h"
#include "widgets/products/download_product_list_card.h"
#include "widgets/shared/order/customer_order_shipment_tile_widget.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

using ScreenBuilder = std::function<QWidget *(const QString &text)>;

// What a label or tooltip shows to the eye: markup read as a document, plain text as it is.
QString shownText(const QString &text, bool rich)
{
    // Plain text reaches the eye unchanged, so there is nothing to convert.
    if (!rich)
        return text;
    // Reading the HTML back as plain text drops real tags and decodes entities: "<b>x</b>" becomes
    // "x", while "&lt;b&gt;x&lt;/b&gt;" becomes "<b>x</b>".
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Every label and tooltip under `root` that carries `text` shows it as typed (its markup visible,
// whether whole or cut to its room); how many do, or -1 (with a warning naming it) when one draws
// it as markup.
int placesShowingAsTyped(QWidget *root, const QString &text)
{
    // A label may be cut to fit, so it is only asked for the part before the image tag, here
    // "<b>x</b>". Without an image tag indexOf() gives -1, and left(-1) returns the whole text.
    const QString typed = text.left(text.indexOf(QLatin1String("<img")));
    // A widget can hold the text raw or with its angle brackets escaped, so both spellings of the
    // closing tag count as carrying it. A label cut before that tag is not counted.
    const auto carries = [](const QString &shown) {
        return shown.contains(QLatin1String("x</b>")) || shown.contains(QLatin1String("x&lt;/b&gt;"));
    };
    // findChildren() leaves out the widget it is called on, so the root is added by hand.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    int showing = 0;
    for (QWidget *widget : widgets) {
        if (auto *label = qobject_cast<QLabel *>(widget); label && carries(label->text())) {
            // QLabel makes the same choice for AutoText: it guesses from the content whether the
            // text is rich. A label set to PlainText is therefore not rich, whatever it contains.
            const bool rich = label->textFormat() == Qt::RichText
                              || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            // A raw "<b>x</b>" in a rich label reads back as "x" and fails here; the escaped form
            // reads back with its tags and passes.
            if (!shownText(label->text(), rich).contains(typed)) {
                qWarning().noquote() << "label drawn as markup:" << label->objectName() << label->text();
                return -1;
            }
            ++showing;
        }
        // The tooltip is examined separately from the label text, so one label can add two to the
        // count.
        const QString tip = widget->toolTip();
        if (carries(tip)) {
            if (!shownText(tip, Qt::mightBeRichText(tip)).contains(text)) { // tooltips are never cut
                qWarning().noquote() << "tooltip drawn as markup:" << widget->metaObject()->className() << tip;
                return -1;
            }
            ++showing;
        }
    }
    // Zero means that the text was found nowhere, which the caller treats as a failure, since such
    // a screen proves nothing.
    return showing;
}

// Both texts of the video carry the markup; the id stays an ordinary value.
GalleryVideoLocalModelV2 hostileVideo(const QString &text)
{
    GalleryVideoLocalModelV2 video;
    video.title = text;
    video.description = text;
    video.videoId = QStringLiteral("v-1");
    return video;
}

// The markup goes into the product and series names, while the three document fields stay empty.
SoftwaresRemoteModel hostileSoftware(const QString &text)
{
    return SoftwaresRemoteModel::fromMap(QJsonObject{
        {"product", text}, {"category", "Routers"}, {"series", text}, {"datasheet", ""}, {"cli", ""}, {"gui", ""}});
}

// The serials are passed apart from the other text, so that a row can ask for one serial number or
// for several joined by semicolons.
OrderMatrixShipmentRemoteModel hostileShipment(const QString &text, const QString &serials)
{
    const QJsonObject line{{"order_shipment_product_id", "S-1"},
                           {"order_product_id", "P-1"},
                           {"part_code", text},
                           {"shipment_qty", "2"},
                           {"unit_price", "1"},
                           {"order_qty", "2"},
                           {"serial_no", serials}};
    const QJsonObject details{{"order_shipment_id", "SH-1"},
                              {"order_shipment_no", text},
                              {"order_shipment_date", "2026-01-02 10:00:00"},
                              {"order_shipment_remark", text},
                              {"billing_address", text},
                              {"company_name", text},
                              {"remark", text},
                              {"discount", "0"},
                              {"shipping_price", "0"},
                              {"vat", "0"},
                              {"vat_amount", "0"},
                              {"grand_total", "2"}};
    return OrderMatrixShipmentRemoteModel::fromMap(QJsonObject{{"order_shipment_id", "SH-1"},
                                                               {"order_shipment_detail", details},
                                                               {"order_shipment_product_list", QJsonArray{line}}});
}

} // namespace

// The data table stores the builders in a QVariant-like column, which needs a registered type. The
// macro has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(ScreenBuilder)

// Text from the back-end, an imported file or the user reaches the screen as typed: markup in it
// is shown, never drawn, and no picture it names is opened.
class TestServerTextPlainScreens final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The picture must be a real file: a watch cannot be placed on a missing one, and an
        // attempt to load it would leave no open event.
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("named.png"));
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::red);
        QVERIFY(dot.save(m_picture));
        // The image tag names the picture by its full path, so a widget that rendered the markup
        // could find it.
        m_text = QStringLiteral("<b>x</b><img src=\"%1\">").arg(m_picture);
    }

    void screenShowsTextAsTyped_data()
    {
        QTest::addColumn<ScreenBuilder>("build");
        // Each lambda is wrapped in ScreenBuilder explicitly, because the type streamed into a row
        // must match the column's type exactly.
        QTest::newRow("CRM like-duplicate row") << ScreenBuilder([](const QString &text) -> QWidget * {
            const CrmLikeDuplicateLeadRemoteModel lead = CrmLikeDuplicateLeadRemoteModel::fromMap(QJsonObject{
                {"id", "L-1"}, {"company_name", text}, {"country", text}, {"email", text}, {"remark", text}});
            return new CrmLikeDuplicateCustomerTileWidget(0, lead, {}, {});
        });
        QTest::newRow("gallery video tile") << ScreenBuilder(
            [](const QString &text) -> QWidget * { return new BuildYoutubeVideoTile(200, 320, hostileVideo(text)); });
        QTest::newRow("related video tile") << ScreenBuilder([](const QString &text) -> QWidget * {
            return new ProductRelatedVideoTile(hostileVideo(text), QStringLiteral("x"));
        });
        QTest::newRow("quote tool highlight popup") << ScreenBuilder([](const QString &text) -> QWidget * {
            ProductLocalModelV2 product;
            product.partcode = text;
            product.onelineDescription = text;
            return new ProductHighlightPopupWidget(product);
        });
        // The two rows take different forms of the table's input: one has the text in both fields,
        // the other only in the first, with further values set.
        QTest::newRow("my order details") << ScreenBuilder([](const QString &text) -> QWidget * {
            auto *table = new MyOrderMatrixDetailsTableWidget({{QStringLiteral("Billing address"), 1, 900}});
            table->addRow({{text, text}});
            table->addRow({{text, {}, 400, true}});
            return table;
        });
        QTest::newRow("download grid card") << ScreenBuilder(
            [](const QString &text) -> QWidget * { return new DownloadProductGridCard(hostileSoftware(text)); });
        QTest::newRow("download list card") << ScreenBuilder(
            [](const QString &text) -> QWidget * { return new DownloadProductListCard(hostileSoftware(text)); });
        QTest::newRow("shipment serial") << ScreenBuilder([](const QString &text) -> QWidget * {
            return new CustomerOrderShipmentTileWidget(hostileShipment(text, text), std::nullopt, false);
        });
        // This gives "text;text" as the serials, the case of several numbers, where the row above
        // has a single one.
        QTest::newRow("shipment serials") << ScreenBuilder([](const QString &text) -> QWidget * {
            return new CustomerOrderShipmentTileWidget(hostileShipment(text, text + QStringLiteral(";") + text),
                                                       std::nullopt, false);
        });
    }

    void screenShowsTextAsTyped()
    {
        QFETCH(ScreenBuilder, build);
        // The scope object lives until the function returns, so both language passes run signed in
        // as admin.
        const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
        const QString shots = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(shots);
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            AppLocalizations::setCurrentLanguage(language);
            // Any open of the named picture is seen here, whatever reads it.
            const int watcher = ::inotify_init1(IN_NONBLOCK);
            // The watch is set up before the widget is built, because a constructor could already
            // load the picture.
            QVERIFY(watcher >= 0);
            QVERIFY(::inotify_add_watch(watcher, m_picture.toLocal8Bit().constData(), IN_OPEN) >= 0);
            std::unique_ptr<QWidget> screen(build(m_text));
            screen->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
            screen->resize(1400, 600);
            screen->show();
            QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
            // grab() renders the whole widget into a pixmap, so drawing has happened by the time
            // the watch is read.
            const QPixmap shot = screen->grab();
            QVERIFY(!shot.isNull());
            QCoreApplication::processEvents();
            const int shown = placesShowingAsTyped(screen.get(), m_text);
            char event[sizeof(inotify_event) + 256];
            // The descriptor is non-blocking: with no event queued read() returns -1 at once, and
            // with one it returns a byte count. One event is enough to fail, so the rest of the
            // queue is not read.
            const ssize_t opened = ::read(watcher, event, sizeof event);
            ::close(watcher);
            // A failing check returns from the function, so the descriptor is closed before these
            // two. The message shows whether the count was 0 (text absent) or -1 (drawn as
            // markup).
            QVERIFY2(shown >= 1, qPrintable(QString::number(shown)));
            QVERIFY2(opened < 0, "the picture the text names was opened");
            // Spaces in the row name become underscores: "gallery video tile" is saved as
            // server_text_gallery_video_tile_en.png.
            const QString name =
                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            shot.save(shots + QStringLiteral("/server_text_%1_%2.png").arg(name, language));
        }
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    }

private:
    // The folder and the picture in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_picture;
    QString m_text;
};

QTEST_MAIN(TestServerTextPlainScreens)
#include "test_server_text_plain_screens.moc"
