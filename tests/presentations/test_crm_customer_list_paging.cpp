#include "data/models/remote/params/crm_params_models.h"
#include "data/repositories/remote/crm/crm_remote_repository.h"
#include "presentations/menu/crm/home/crm_customer_list_list_view_widget.h"
#include "presentations/menu/crm/home/crm_customer_list_source.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/shared/list_page/list_page_rows_model.h"

#include <QListView>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

using TestSupport::await;

namespace {

// A page of `rows` leads out of `total`.
CrmCustomerListResult crmPagingPage(int rows, double total)
{
    CrmCustomerListResult result;
    result.total = total;
    for (int i = 0; i < rows; ++i) {
        CrmLeadRemoteModel lead;
        lead.customerId = QString::number(i);
        lead.customerType = QStringLiteral("lead");
        result.leads.append(lead);
    }
    return result;
}

} // namespace

// The skip a customer list sends: the server pages by 200 whatever a page held, rows taken out
// of the list since the last page lower the next skip, and a retry after a failure asks for the
// same page again.
class TestCrmCustomerListPaging final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_data.open(); }
    void skipFollowsTheServersPages();
    void aPageAtHandPaintsNoPlaceholders();

private:
    TemporaryDatabase m_data;
};

void TestCrmCustomerListPaging::skipFollowsTheServersPages()
{
    QList<int> sent;
    QList<int> limits;
    int rows = 150;
    bool fail = false;
    CrmCustomerListSource::Fetching fetching;
    fetching.firstWait = std::chrono::milliseconds(0);
    fetching.debounce = std::chrono::milliseconds(0);
    fetching.fetch = [&](CrmCustomerListApiParamsModel params) -> QCoro::Task<CrmCustomerListResult> {
        sent.append(params.skip);
        limits.append(params.limit);
        if (fail)
            throw std::runtime_error("no page");
        co_return crmPagingPage(rows, 950);
    };
    CrmCustomerListInputs inputs;
    inputs.tabValue = QStringLiteral("All");
    const auto source = std::make_shared<CrmCustomerListSource>(inputs, fetching);
    // How many rows the page at `offset` gave.
    const auto page = [&source](int offset) {
        const CrmCustomerListSource::Load load = await(source->load(ListPageRequest{offset, 200, {}, {}}));
        return std::get<QList<CrmLeadRef>>(load.rows).size();
    };

    QCOMPARE(page(0), 150);
    // A first page of 150 rows: the second page still starts at 200.
    rows = 200;
    QCOMPARE(page(150), 200);
    // Three rows released from the 350 listed: 400 - 3.
    fail = true;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, page(347));
    // The retry asks for the same page.
    fail = false;
    page(347);
    QCOMPARE(sent, (QList<int>{0, 200, 397, 397}));
    QCOMPARE(limits, (QList<int>{200, 200, 200, 200}));
    // A new first page starts again from 0.
    page(0);
    QCOMPARE(sent.last(), 0);
}

// A list whose page comes without a wait paints its rows in its first paint: no placeholder row
// is painted for a page that is already at hand.
void TestCrmCustomerListPaging::aPageAtHandPaintsNoPlaceholders()
{
    QWidget window;
    window.resize(1300, 900);
    auto *column = new QVBoxLayout(&window);
    window.show();
    CrmCustomerListSource::Fetching fetching;
    fetching.firstWait = std::chrono::milliseconds(0);
    fetching.debounce = std::chrono::milliseconds(0);
    fetching.fetch = [](CrmCustomerListApiParamsModel) -> QCoro::Task<CrmCustomerListResult> {
        co_return crmPagingPage(200, 950);
    };
    CrmCustomerListInputs inputs;
    inputs.tabValue = QStringLiteral("All");
    inputs.subTab = {QStringLiteral("All"), QStringLiteral("All"), false};
    auto *list = new CrmCustomerListInnerList(inputs, fetching, &window);
    column->addWidget(list);

    // What the rows held at each paint of the list's rows.
    QList<QPair<int, int>> painted;
    const auto *rows = dynamic_cast<const ListPageRows *>(list->listView()->model());
    QVERIFY(rows);
    struct PaintWatch final : QObject {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                onPaint();
            return false;
        }
    } watch;
    watch.onPaint = [&painted, rows] {
        int loaders = 0;
        for (int i = 0; i < rows->rowCount(); ++i)
            loaders += rows->kindOf(i) == ListPageRows::Kind::loader ? 1 : 0;
        painted.append({rows->recordCount(), loaders});
    };
    list->listView()->viewport()->installEventFilter(&watch);
    QTRY_COMPARE(list->skip(), 200);
    QTRY_VERIFY(!painted.isEmpty());
    QCOMPARE(painted.first(), (QPair<int, int>{200, 0}));
}

QTEST_MAIN(TestCrmCustomerListPaging)
#include "test_crm_customer_list_paging.moc"
