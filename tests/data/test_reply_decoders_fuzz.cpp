/*
 * Feeds damaged replies to the repositories' decoders and checks that they fail only in the
 * expected ways. Each table row names a coroutine that makes one repository call. The call first
 * runs against the sample back-end through a forwarding loopback server, which records the reply
 * as the seed; then it runs once for each mutation of that seed, with the server answering the
 * mutant instead. The optional m_mutant switches the server between the two modes, so it must be
 * empty during sign-in, preparation and the seed call. Ids found by preparing calls reach later
 * calls through one shared FoundIds object.
 */
#include "controllers/auth_controller.h"
#include "controllers/analysis/analysis_request_rule.h"
#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"
#include "data/models/remote/app_update/app_update_response_model.h"
#include "data/models/remote/catalog/product_sidebar_tile_data_remote_model.h"
#include "data/models/remote/catalog/products_list_remote_model.h"
#include "data/models/remote/catalog/vtx_guide_remote_model.h"
#include "data/models/remote/gallery/gallery_remote_model.h"
#include "data/models/remote/orders_analysis/customer_orders_detail_analysis_model.h"
#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"
#include "data/models/remote/crm/crm_lead_remote_model.h"
#include "data/models/remote/login_remote_model.h"
#include "data/models/remote/notifications/params/notification_api_params_model.h"
#include "data/models/remote/params/auth_session_update_params_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/repositories/remote/analysis/analysis_remote_repository.h"
#include "data/repositories/remote/app_update/app_update_remote_repository.h"
#include "data/repositories/remote/auth_remote_repository.h"
#include "data/repositories/remote/catalog/products_remote_repository.h"
#include "data/repositories/remote/catalog/vtx_guides_remote_repository.h"
#include "data/repositories/remote/countries_states_cities_remote_repository.h"
#include "data/repositories/remote/crm/crm_remote_repository.h"
#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "data/models/remote/my_price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/partner_product_remote_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_product_figure_params_model.h"
#include "data/repositories/remote/my_order_matrix/my_order_matrix_remote_repository.h"
#include "data/repositories/remote/my_price_list/my_price_list_remote_repository.h"
#include "data/repositories/remote/downloads_remote_repository.h"
#include "data/repositories/remote/gallery/gallery_remote_repository.h"
#include "data/repositories/remote/notifications/notification_remote_repository.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"
#include "data/repositories/remote/partner_locator/partner_locator_remote_repository.h"
#include "data/models/remote/catalog/subscription_ws_remote_model.h"
#include "data/repositories/remote/catalog/subscription_ws_remote_repo.h"
#include "data/repositories/remote/profile/profile_remote_repository.h"
#include "data/models/remote/params/profile_params_models.h"
#include "data/repositories/remote/quote_matrix/quote_matrix_remote_repository.h"
#include "data/repositories/remote/quote_tool/quote_tool_remote_repository.h"
#include "data/repositories/remote/settings/settings_remote_repository.h"
#include "core/app_exception.h"
#include "core/env.h"
#include "core/session.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/models/remote/reply_reader.h"
#include "loopback_http_server.h"
#include "reply_mutations.h"
#include "sample_backend_accounts.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_share.h"
#include "test_support.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QtTest>

using TestSupport::await;

namespace {

// The sample back-end's accounts the cases sign in with: each call is made by an account whose
// data the back-end serves it for (a partner's own orders and price list, an administrator's team, a team user's own
// picture).
struct FuzzAccount {
    const char *email;
    const char *password;
};
// signInAs compares accounts by address, not by content, so the table and the test must refer to
// these very objects and not to copies.
constexpr FuzzAccount fuzzAdmin{"admin@demo.vantorix.test", "Admin#2025"};
constexpr FuzzAccount fuzzPartner{"partner@demo.vantorix.test", "Partner#2025"};
constexpr FuzzAccount fuzzTeamUser{"staff@demo.vantorix.test", "Staff#2025"};

} // namespace

// Every reply decoder, through its repository call on the real HTTP stack, against mutated
// copies of the sample back-end's own replies. A call may fail, but only as the app's failures
// do (the AppException family or a reply of the wrong shape): no crash, hang, sanitizer report
// or other exception. The mutations are fixed by the seed, so a finding repeats.
class TestReplyDecodersFuzz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mutatedRepliesFailCleanly_data();
    void mutatedRepliesFailCleanly();

private:
    LoopbackResponse forwardToBackend(const LoopbackRequest &request);
    void signInAs(const FuzzAccount &account);

    // Members are destroyed in reverse order, so the directory declared first is removed last,
    // after the back-end and the database objects are gone.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    LoopbackHttpServer m_server;
    // Scheme, host and port of the real back-end, saved before the endpoints are turned to
    // m_server. Once they are, the environment no longer leads to the back-end.
    QString m_backendBase;
    // While empty, requests go on to the back-end and its replies are kept as seeds.
    std::optional<LoopbackResponse> m_mutant;
    // Gets one entry for every forwarded request, including those of sign-ins and preparations,
    // which is why it is cleared right before the seed call.
    QList<LoopbackResponse> m_seeds;
    // Null until a sign-in has succeeded, and again after one that failed.
    const FuzzAccount *m_account = nullptr;
};

namespace {

// The fixed seed of every case's mutations; a failure names it with the mutation.
constexpr quint32 fuzzSeed = 20261217;
// How many values of each reply are mutated.
constexpr int mutatedValuesPerReply = 10;
// Limits one single call, not a whole row. It is generous because reaching it ends the process.
constexpr int callDeadlineMs = 60000;

// One repository call whose reply is decoded; its result is dropped.
using ReplyDecoderCall = QCoro::Task<void> (*)();

struct ReplyDecoderCase {
    const char *name;
    ReplyDecoderCall call;
    // Run against the back-end before the seed is taken, to find ids the call names.
    ReplyDecoderCall prepare = nullptr;
    // Also the account under which prepare runs, so the ids found belong to data this account may
    // read.
    const FuzzAccount *account = &fuzzAdmin;
};

// Falls back to an empty profile when nobody is signed in or the record has none, so callers need
// no check of their own.
LoginProfileLocalModel signedInProfile()
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    return record && record->profile ? *record->profile : LoginProfileLocalModel{};
}

// Read anew for each call, because the signed-in account changes between rows.
CrmIdentityParams crmIdentity()
{
    const Session user = Session::currentSignedIn();
    return CrmIdentityParams{user.partnerId, user.userId, user.role};
}

// Ids taken from the back-end's lists by the cases' preparations.
struct FoundIds {
    QString orderId;
    QString quoteNo;
    QString leadId;
    QString leadType;
    QString customerId;
    QString teamUserId;
    QString myOrderId;
};
// Shared by all cases and never cleared. When a list call is itself fuzzed, ids from its mutants
// can end up here too. That does no harm to the detail cases, as each of them runs its prepare
// call against the real back-end first and overwrites the id.
FoundIds &foundIds()
{
    static FoundIds ids;
    return ids;
}

// Like the calls below, it keeps the repository as a local of the coroutine, so it stays alive
// while the request is suspended. Exceptions are not handled here; runCall sorts them.
QCoro::Task<void> productMenu()
{
    ProductsRemoteRepository repository;
    co_await repository.getDynamicProductMenu();
}
QCoro::Task<void> productList()
{
    const Session user = Session::currentSignedIn();
    ProductsRemoteRepository repository;
    co_await repository.fetchProductsList(user.partnerId, user.role);
}
QCoro::Task<void> cliGuide()
{
    VTXGuidesRemoteRepository repository;
    // The guide and the product are fixed names that the back-end must know, since the seed call
    // has to succeed.
    co_await repository.getCliGuiGuide(QStringLiteral("cli"), QStringLiteral("vs-m101"));
}
QCoro::Task<void> datasheet()
{
    VTXGuidesRemoteRepository repository;
    co_await repository.getDatasheet(QStringLiteral("vs-m101"));
}
QCoro::Task<void> countries()
{
    CountriesStatesCitiesRemoteRepository repository;
    co_await repository.getCountriesStatesCities();
}
QCoro::Task<void> gallery()
{
    GalleryRemoteRepository repository;
    co_await repository.getGalleryData();
}
QCoro::Task<void> notifications()
{
    const Session user = Session::currentSignedIn();
    const NotificationGetNotificationsApiParamsModel params{user.partnerId, user.userId, user.role};
    NotificationRemoteRepository repository;
    co_await repository.getNotifications(params);
}
QCoro::Task<void> accountManagers()
{
    const Session user = Session::currentSignedIn();
    // Filled by position: role comes first here, while the notification and user parameters start
    // with the partner id. Swapped strings would still compile.
    const VtxAndChangeAmsParamsModel params{user.role, user.group, user.accountType};
    SettingsRemoteRepository repository;
    co_await repository.getVtxAndChangeAms(params);
}
QCoro::Task<void> accountManagerUsers()
{
    const Session user = Session::currentSignedIn();
    const VtxAmUsersParamsModel params{user.partnerId, user.userId, user.role};
    SettingsRemoteRepository repository;
    co_await repository.getVtxAMUsers(params);
}
QCoro::Task<void> groupPartners()
{
    SettingsRemoteRepository repository;
    co_await repository.getChangeGroupPartners();
}
QCoro::Task<void> partners()
{
    PartnerLocatorRemoteRepository repository;
    co_await repository.getPartners();
}
QCoro::Task<void> software()
{
    DownloadsRemoteRepository repository;
    co_await repository.getDownloadsSoftwares();
}
QCoro::Task<void> appUpdate()
{
    AppUpdateRemoteRepository repository;
    // The key depends on the day, so it is computed at each call and not kept as a constant.
    co_await repository.checkForUpdates(AppUpdateRemoteRepository::authKeyFor(QDate::currentDate()));
}
QCoro::Task<void> account()
{
    AuthLoginParamsModel params;
    // Repeats the values of fuzzAdmin. If that account changes, these lines must change with it,
    // or the seed call is refused and the row fails.
    params.email = QStringLiteral("admin@demo.vantorix.test");
    params.password = QStringLiteral("Admin#2025");
    AuthRemoteRepository repository;
    co_await repository.login(params);
}
QCoro::Task<void> sessionUpdate()
{
    const Session user = Session::currentSignedIn();
    AuthSessionUpdateParamsModel params;
    params.role = user.role;
    params.partnerId = user.partnerId;
    params.userId = user.userId;
    AuthRemoteRepository repository;
    co_await repository.sessionUpdate(params);
}
QCoro::Task<void> quotes()
{
    const QuoteMatrixTabParamsModel params{QStringLiteral("all"), signedInProfile(), std::nullopt, std::nullopt};
    QuoteMatrixRemoteRepository repository;
    const QuoteMatrixQuoteList list = co_await repository.getQuotes(params);
    // The list holds pointers, so a first entry that is null has to be ruled out as well as an
    // empty list. In both cases the earlier quote number stays.
    if (!list.isEmpty() && list.constFirst())
        foundIds().quoteNo = list.constFirst()->quoteNo;
}
QCoro::Task<void> quoteDetails()
{
    // Relies on quotes() having run just before, as the table arranges through prepare.
    const QuoteMatrixQuoteDetailsParams params{foundIds().quoteNo};
    QuoteMatrixRemoteRepository repository;
    co_await repository.getQuoteDetails(params);
}
QCoro::Task<void> quoteAggregates()
{
    const QuoteMatrixTabParamsModel params{QStringLiteral("country"), signedInProfile(), std::nullopt, std::nullopt};
    QuoteMatrixRemoteRepository repository;
    co_await repository.getOtherTabData(params);
}
QCoro::Task<void> orders()
{
    const OrderMatrixOrderListParamsModel params{signedInProfile(), std::nullopt, std::nullopt};
    OrderMatrixRemoteRepository repository;
    const OrderMatrixOrderListReply reply = co_await repository.getOrders(params);
    // The same double check as in quotes(): first for an empty list, then for a null entry.
    if (!reply.orders.isEmpty() && reply.orders.constFirst())
        foundIds().orderId = reply.orders.constFirst()->orderId;
}
QCoro::Task<void> orderDetails()
{
    OrderMatrixRemoteRepository repository;
    co_await repository.getOrderDetails(foundIds().orderId);
}
QCoro::Task<void> orderAggregates()
{
    const OrderMatrixTabParamsModel params{QStringLiteral("country"), signedInProfile(), std::nullopt, std::nullopt};
    OrderMatrixRemoteRepository repository;
    co_await repository.getOtherTabData(params);
}
// Both analysis calls ask about the same customer with default filters. The request goes through
// AnalysisRequestRule, so it is built by the app's own code and not by hand.
CustomerAnalysisParamsModel analysisSubject()
{
    return AnalysisRequestRule::customerRequest(
        CustomerAnalysisParamsEntity{QStringLiteral("C-100"), QStringLiteral("Nordlicht Systems"),
                                     QStringLiteral("Customer"), QStringLiteral("Germany")},
        GraphAnalysisFiltersParamsEntity{});
}
QCoro::Task<void> customerOrdersAnalysis()
{
    AnalysisRemoteRepository repository;
    co_await repository.getCustomerOrdersAnalysis(analysisSubject());
}
QCoro::Task<void> customerQuotesAnalysis()
{
    AnalysisRemoteRepository repository;
    co_await repository.getCustomerQuotesAnalysis(analysisSubject());
}
QCoro::Task<void> senderCompanies()
{
    const Session user = Session::currentSignedIn();
    QuoteToolFromCompanyParamsModel params;
    params.partnerId = user.partnerId;
    params.userId = user.userId;
    params.group = user.group;
    QuoteToolRemoteRepository repository;
    co_await repository.getFromCompanies(params);
}
QCoro::Task<void> currencyRate()
{
    QuoteToolCurrencyParamsModel params;
    params.country = QStringLiteral("India");
    QuoteToolRemoteRepository repository;
    co_await repository.getCountryCurrencyRate(params);
}
QCoro::Task<void> customers()
{
    const Session user = Session::currentSignedIn();
    OrderMatrixGetPartnersAndCustomersParamsModel params;
    params.partnerId = user.partnerId;
    params.userId = user.userId;
    params.role = user.role;
    params.accountType = user.accountType;
    params.group = user.group;
    QuoteToolRemoteRepository repository;
    const QList<CustomerRemoteModel> list = co_await repository.getAMPartnersAndCustomer(params);
    // The id is optional in a decoded customer, so the search goes on to the first entry that has
    // one. If none has, the previous id is kept.
    for (const CustomerRemoteModel &customer : list) {
        if (customer.id) {
            foundIds().customerId = *customer.id;
            break;
        }
    }
}
QCoro::Task<void> customerDetails()
{
    QuoteToolRemoteRepository repository;
    co_await repository.getCustomerDetails(foundIds().customerId);
}
QCoro::Task<void> crmPersonalData()
{
    CrmRemoteRepository repository;
    co_await repository.getUserPersonalUser(crmIdentity());
}
QCoro::Task<void> crmCounts()
{
    CrmRemoteRepository repository;
    co_await repository.getStatusCounts(crmIdentity());
}
QCoro::Task<void> crmLeads()
{
    // Members are set by name and the rest keep their defaults, so the request asks for at most 20
    // leads of all statuses.
    CrmCustomerListApiParamsModel params;
    params.identity = crmIdentity();
    params.limit = 20;
    params.customerStatus = QStringLiteral("all");
    CrmRemoteRepository repository;
    const CrmCustomerListResult result = co_await repository.getCustomerList(params);
    for (const CrmLeadRemoteModel &lead : result.leads) {
        // Details and follow-ups are requested by id and type together, so both must come from the
        // same lead. One that lacks either value is passed over.
        if (lead.customerId && lead.customerType) {
            foundIds().leadId = *lead.customerId;
            foundIds().leadType = *lead.customerType;
            break;
        }
    }
}
QCoro::Task<void> crmLeadDetails()
{
    const CrmCustomerDetailApiParamsModel params{crmIdentity(), foundIds().leadId, foundIds().leadType};
    CrmRemoteRepository repository;
    co_await repository.getCustomerDetails(params);
}
QCoro::Task<void> crmFollowups()
{
    CrmFollowupListApiParamsModel params;
    params.identity = crmIdentity();
    // Id and type were stored as a pair by crmLeads(), which the table runs first.
    params.customerId = foundIds().leadId;
    params.custType = foundIds().leadType;
    CrmRemoteRepository repository;
    co_await repository.getCustomerFollowups(params);
}
QCoro::Task<void> crmLikeDuplicates()
{
    CrmLikeDuplicatesListApiParamsModel params;
    params.identity = crmIdentity();
    CrmRemoteRepository repository;
    co_await repository.getLikeDuplicateList(params);
}
QCoro::Task<void> crmLockLimits()
{
    CrmRemoteRepository repository;
    co_await repository.getLockLimitData(crmIdentity());
}

QCoro::Task<void> changePoll()
{
    QMap<QString, QString> form;
    // Another key made from the current day, sent as an ordinary form field.
    form.insert(QStringLiteral("auth"), SubscriptionWsRemoteRepo::authKeyFor(QDate::currentDate()));
    SubscriptionWsRemoteRepo repository;
    co_await repository.getUpdatedData(form);
}
QCoro::Task<void> teamUsers()
{
    const Session user = Session::currentSignedIn();
    ProfileRemoteRepository repository;
    const QList<ProfilePartnerUserRemoteModel> users =
        co_await repository.getPartnerUsersList(user.partnerId, user.token);
    // Takes the first member with an id. The access level, update and status calls all act on that
    // member.
    for (const ProfilePartnerUserRemoteModel &member : users) {
        if (member.userId) {
            foundIds().teamUserId = *member.userId;
            break;
        }
    }
}
QCoro::Task<void> accessLevel()
{
    const Session user = Session::currentSignedIn();
    GetUserAccessLevelParamsModel params;
    params.role = user.role;
    params.partnerId = user.partnerId;
    params.userId = foundIds().teamUserId;
    ProfileRemoteRepository repository;
    co_await repository.getUserAccessLevel(params, user.token);
}
QCoro::Task<void> myOrders()
{
    const MyOrderMatrixOrderListParamsModel params{Session::currentSignedIn().partnerId};
    MyOrderMatrixRemoteRepository repository;
    const QList<MyOrderMatrixOrderDetailsRemoteModel> list = co_await repository.getOrders(params);
    // These entries are held by value, so unlike in orders() a check for an empty list is enough.
    if (!list.isEmpty())
        foundIds().myOrderId = list.constFirst().orderId;
}
QCoro::Task<void> myOrderDetails()
{
    MyOrderMatrixRemoteRepository repository;
    co_await repository.getOrderDetails(foundIds().myOrderId);
}
QCoro::Task<void> myPriceList()
{
    MyPriceListRemoteRepository repository;
    co_await repository.fetchProductsList(QStringLiteral("AE"), Session::currentSignedIn().partnerId);
}
QCoro::Task<void> myPriceUpdate()
{
    // A fixed price, so repeating the call asks for the same change. Only the seed call gets as
    // far as the back-end; the calls with mutants are answered by the test's own server.
    const MyPriceListProductFigureParamsModel params{Session::currentSignedIn().partnerId, QStringLiteral("VS-2024P"),
                                                     QStringLiteral("777.5"), QStringLiteral("AE")};
    MyPriceListRemoteRepository repository;
    co_await repository.updateProductPriceData(params);
}
QCoro::Task<void> myPriceDownload()
{
    MyPriceListProductParamsModel row;
    row.productCode = QStringLiteral("VS-2024P");
    row.productCountry = QStringLiteral("AE");
    row.productCurrency = QStringLiteral("usd");
    row.productPrice = QStringLiteral("1250.5");
    row.productStock = QStringLiteral("14");
    MyPriceListDownloadFileParamsModel params;
    // One complete row is enough: the subject is the decoding of the reply, not the contents of
    // the list that is sent.
    params.productList = {row};
    MyPriceListRemoteRepository repository;
    co_await repository.download(params);
}
QCoro::Task<void> teamUserUpdate()
{
    const Session user = Session::currentSignedIn();
    UpdateUserProfileParamsModel params;
    // Changes the member found by teamUsers(), not the signed-in user, whose partner id and token
    // authorise the call.
    params.userId = foundIds().teamUserId;
    params.partnerId = user.partnerId;
    params.userFname = QStringLiteral("Lena");
    params.userLname = QStringLiteral("Brandt");
    params.email = QStringLiteral("lena@demo.vantorix.test");
    params.dept = QStringLiteral("Sales");
    ProfileRemoteRepository repository;
    co_await repository.updateUser(params, user.token);
}
QCoro::Task<void> userPicture()
{
    const Session user = Session::currentSignedIn();
    const ProfileUserPicParamsModel params{user.partnerId, user.userId, QStringLiteral("AAAA")};
    ProfileRemoteRepository repository;
    co_await repository.updateUserProfilePicture(params, user.token);
}
QCoro::Task<void> partnerPicture()
{
    const Session user = Session::currentSignedIn();
    const ProfilePartnerPicParamsModel params{user.partnerId, QStringLiteral("AAAA")};
    ProfileRemoteRepository repository;
    co_await repository.updatePartnerProfilePicture(params, user.token);
}
QCoro::Task<void> teamUserStatus()
{
    const Session user = Session::currentSignedIn();
    const UpdateUserStatusParamsModel params{foundIds().teamUserId, user.partnerId, 1};
    ProfileRemoteRepository repository;
    co_await repository.updateUserStatus(params, user.token);
}
// A case's position is part of its mutation seed: "product list" at index 1 uses 20261217 + 1 =
// 20261218. Inserting or moving a case therefore changes the mutations of those after it, while
// adding at the end leaves the others as they are. A case with its own account but no preparation
// needs the explicit nullptr, because the fields are filled in order.
const QList<ReplyDecoderCase> &replyDecoderCases()
{
    static const QList<ReplyDecoderCase> cases{
        {"product menu", &productMenu},
        {"product list", &productList},
        {"command-line guide", &cliGuide},
        {"datasheet", &datasheet},
        {"countries, states and cities", &countries},
        {"gallery", &gallery},
        {"notifications", &notifications},
        {"account managers", &accountManagers},
        {"account manager users", &accountManagerUsers},
        {"group partners", &groupPartners},
        {"partner locator", &partners},
        {"software list", &software},
        {"app update", &appUpdate},
        {"account", &account},
        {"session update", &sessionUpdate},
        {"quote matrix", &quotes},
        {"quote details", &quoteDetails, &quotes},
        {"quote aggregates", &quoteAggregates},
        {"order matrix", &orders},
        {"order details", &orderDetails, &orders},
        {"order aggregates", &orderAggregates},
        {"customer orders analysis", &customerOrdersAnalysis},
        {"customer quotes analysis", &customerQuotesAnalysis},
        {"sender companies", &senderCompanies},
        {"currency rate", &currencyRate},
        {"customers and partners", &customers},
        {"customer details", &customerDetails, &customers},
        {"CRM personal data", &crmPersonalData},
        {"CRM counts", &crmCounts},
        {"CRM leads", &crmLeads},
        {"CRM lead details", &crmLeadDetails, &crmLeads},
        {"CRM follow-ups", &crmFollowups, &crmLeads},
        {"CRM like duplicates", &crmLikeDuplicates},
        {"CRM lock limits", &crmLockLimits},
        {"change poll", &changePoll},
        {"team users", &teamUsers},
        {"access level", &accessLevel, &teamUsers},
        {"team member update", &teamUserUpdate, &teamUsers},
        {"user picture", &userPicture, nullptr, &fuzzTeamUser},
        {"partner picture", &partnerPicture},
        {"team member status", &teamUserStatus, &teamUsers},
        {"my orders", &myOrders, nullptr, &fuzzPartner},
        {"my order details", &myOrderDetails, &myOrders, &fuzzPartner},
        {"my price list", &myPriceList, nullptr, &fuzzPartner},
        {"my price update", &myPriceUpdate, nullptr, &fuzzPartner},
        {"my price list download", &myPriceDownload, nullptr, &fuzzPartner},
    };
    return cases;
}

// A clean failure is an AppException or a ReplyFormatError; an odd one is any other exception. The
// value hung is what a result holds until its call has ended.
enum class CallOutcome { succeeded, failedCleanly, failedOddly, hung };

struct CallResult {
    CallOutcome outcome;
    // Filled only for odd failures, with the exception's type and text.
    QString detail;
};

// Writes through references to locals of callWithDeadline, so that function must not return while
// this coroutine is still suspended.
QCoro::Task<void> runCall(ReplyDecoderCall call, CallResult &result, bool &done, QEventLoop &loop)
{
    // The two clean kinds are caught first, so that the general std::exception handler gets only
    // what is left, even if they derive from it.
    try {
        co_await call();
        result = {CallOutcome::succeeded, {}};
    } catch (const AppException &) {
        result = {CallOutcome::failedCleanly, {}};
    } catch (const ReplyFormatError &) {
        result = {CallOutcome::failedCleanly, {}};
    } catch (const std::exception &e) {
        result = {CallOutcome::failedOddly,
                  QString::fromUtf8(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what())};
    } catch (...) {
        // Without this handler an exception of an unrelated type would skip the lines below, done
        // would stay false, and the failure would look like a hang.
        result = {CallOutcome::failedOddly, QStringLiteral("an exception of no std type")};
    }
    // Set before quit(), which has no effect on a loop that is not running yet. For a call that
    // ends without ever suspending, the flag is the only sign of its end.
    done = true;
    loop.quit();
}

// What the current call is fed: the seed, the mutation and its bytes, named when the call hangs.
QByteArray &fuzzCurrentMutation()
{
    static QByteArray what;
    return what;
}

// Runs one call to its end while the event loop turns, which both the client and the loopback
// server need in order to make progress. The caller gets a finished result or none at all, as a
// missed deadline ends the process.
CallResult callWithDeadline(ReplyDecoderCall call)
{
    QEventLoop loop;
    CallResult result{CallOutcome::hung, {}};
    bool done = false;
    auto task = runCall(call, result, done, loop);
    // A QCoro task starts running at once, so it may already be finished here. Entering the loop
    // then would wait for the whole deadline, because its quit() has come and gone.
    if (!done) {
        // The loop is the timer's context object. When a call ends early the loop is destroyed on
        // return, and the pending timer goes with it.
        QTimer::singleShot(callDeadlineMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Ends the process instead of returning, since the suspended coroutine still refers to the
    // locals of this function. The message names the mutation so that the hang can be repeated.
    if (!done)
        qFatal("A decoder call did not end within %d ms: %s", callDeadlineMs, fuzzCurrentMutation().constData());
    return result;
}

// Makes any bytes printable on one line. The characters listed stay readable as JSON and others
// are encoded: {"a":1} is unchanged, a line feed becomes %0A and a percent sign %25. The limit
// counts bytes before encoding, so a body of 5000 bytes shows its first 4096, followed by "...
// (5000 bytes)".
QByteArray shownBytes(const QByteArray &bytes)
{
    constexpr qsizetype shown = 4096;
    QByteArray text = bytes.left(shown).toPercentEncoding(" {}[]\":,.-_+");
    if (bytes.size() > shown)
        text += "... (" + QByteArray::number(bytes.size()) + " bytes)";
    return text;
}

} // namespace

void TestReplyDecodersFuzz::initTestCase()
{
    // Points the configuration directory into the temporary home, so that the run neither reads
    // nor changes the settings of the user who starts it. It has to happen before anything looks
    // the directory up.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    // Short lists keep each of the many mutants quick to write and read.
    qputenv("VTX_SAMPLE_ORDER_COUNT", "60");
    qputenv("VTX_SAMPLE_CRM_SIZE", "40");
    QVERIFY(m_backend.start());
    m_data.open();

    // From here every endpoint points at the server of this test, which forwards to the
    // back-end while seeds are taken and answers the mutant while they are tried.
    const QUrl any(Env::value(QStringLiteral("LOGIN_API_URL")));
    QVERIFY(any.isValid());
    m_backendBase = any.scheme() + QStringLiteral("://") + any.host() + QLatin1Char(':') + QString::number(any.port());
    QVERIFY(m_server.listen() != 0);
    // No path has a handler of its own, so every request ends up here. The mutant is looked at
    // first, which means that neither the back-end nor m_seeds sees the calls made with mutants.
    m_server.setFallback([this](const LoopbackRequest &request) {
        if (m_mutant)
            return *m_mutant;
        LoopbackResponse response = forwardToBackend(request);
        m_seeds.append(response);
        return response;
    });
    // Must come after m_backendBase has been read. Otherwise the base would be this server's own
    // address and it would forward requests to itself.
    TestSupport::useServerForAllEndpoints(m_server);
}

void TestReplyDecodersFuzz::signInAs(const FuzzAccount &account)
{
    // Consecutive rows mostly share an account, and signing in again for each would only cost
    // time.
    if (m_account == &account)
        return;
    m_mutant.reset();
    // A failing QVERIFY leaves only this function, not the test that called it. With the pointer
    // cleared first, the caller can tell that the sign-in failed.
    m_account = nullptr;
    QVERIFY(SampleBackendAccounts::signIn(QString::fromLatin1(account.email), QString::fromLatin1(account.password)));
    m_account = &account;
}

void TestReplyDecodersFuzz::cleanupTestCase()
{
    // Clears the controllers while the application object and the database still exist; the
    // members of this class are destroyed only later.
    ControllerRegistry::clear();
}

// Sends the request on as a POST and waits for the answer, since the fallback has to return a
// finished response. Status, body and content type are all that is carried back.
LoopbackResponse TestReplyDecodersFuzz::forwardToBackend(const LoopbackRequest &request)
{
    QNetworkRequest forwarded(QUrl(m_backendBase + request.path));
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        // The names are compared in lower case. The content type is needed to read the form and
        // the authorization to accept the account; the remaining headers belong to the connection
        // with this server.
        if (it.key() == "content-type" || it.key() == "authorization")
            forwarded.setRawHeader(it.key(), it.value());
    }
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(forwarded, request.body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A nested loop: the outer one in callWithDeadline is already running when the request
    // arrives. The finished signal is connected before it starts, so it cannot be missed.
    loop.exec();
    LoopbackResponse response;
    // If the back-end gives no HTTP answer the attribute is empty and the status becomes 0.
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    reply->deleteLater();
    return response;
}

void TestReplyDecodersFuzz::mutatedRepliesFailCleanly_data()
{
    QTest::addColumn<int>("index");
    const QList<ReplyDecoderCase> &cases = replyDecoderCases();
    // The number stored is the position in the full list, not within this share. A case thus gets
    // the same mutations however the cases are split between runs.
    for (int i = 0; i < cases.size(); ++i)
        if (TestShare::takes(i, cases.size()))
            QTest::newRow(cases.at(i).name) << i;
}

void TestReplyDecodersFuzz::mutatedRepliesFailCleanly()
{
    QFETCH(int, index);
    const ReplyDecoderCase &decoder = replyDecoderCases().at(index);

    // The seed: the back-end's real reply to an account it serves, which the decoder must read.
    signInAs(*decoder.account);
    // Stops the row if signInAs failed, because its own QVERIFY could not do so.
    QVERIFY(m_account == decoder.account);
    // An earlier row that ended in QFAIL left its mutant in place, and signInAs returns early when
    // the account is unchanged. Without this line the seed call could be given that old mutant.
    m_mutant.reset();
    // A preparation that fails would leave the call with a missing or outdated id, so the row ends
    // here instead.
    if (decoder.prepare)
        QCOMPARE(callWithDeadline(decoder.prepare).outcome, CallOutcome::succeeded);
    // Drops the replies recorded during sign-in and preparation, which belong to other decoders.
    m_seeds.clear();
    const CallResult seedCall = callWithDeadline(decoder.call);
    QVERIFY2(seedCall.outcome == CallOutcome::succeeded,
             qPrintable(QStringLiteral("the back-end's own reply was not read: %1").arg(seedCall.detail)));
    // The call must make exactly one request. With two, it would be unclear which reply is the
    // seed, and the mutant would answer both.
    QCOMPARE(m_seeds.size(), 1);
    const LoopbackResponse seed = m_seeds.constFirst();

    const QList<ReplyMutation> mutations =
        ReplyMutations::of(seed.body, fuzzSeed + quint32(index), mutatedValuesPerReply);
    // Too few mutations would let the row pass with hardly anything tried. The start of the reply
    // is shown to explain why it offered so little.
    QVERIFY2(mutations.size() > 10, seed.body.left(400).constData());
    int cleanFailures = 0;
    for (const ReplyMutation &mutation : mutations) {
        // Status and content type stay those of the good reply. Only the body differs, so the
        // mutant gets as far as the decoder instead of being turned away for its status.
        LoopbackResponse mutant = seed;
        mutant.body = mutation.bytes;
        m_mutant = mutant;
        // Set before the call, because a crash or a hang leaves no later chance to name the
        // mutation.
        fuzzCurrentMutation() =
            QStringLiteral("seed %1 mutation %2 bytes ").arg(fuzzSeed + quint32(index)).arg(mutation.what).toUtf8()
            + shownBytes(mutation.bytes);
        const CallResult result = callWithDeadline(decoder.call);
        // A success is accepted too, as a mutated value may still be readable. A hang never shows
        // up here, since callWithDeadline does not return from one.
        if (result.outcome == CallOutcome::failedOddly) {
            qWarning().noquote() << "seed" << fuzzSeed + quint32(index) << "mutation" << mutation.what << "bytes"
                                 << shownBytes(mutation.bytes);
            QFAIL(qPrintable(QStringLiteral("%1 after %2").arg(result.detail, mutation.what)));
        }
        // Counted so that the check at the end can tell whether the mutants reached the decoder at
        // all.
        cleanFailures += result.outcome == CallOutcome::failedCleanly ? 1 : 0;
    }
    m_mutant.reset();
    // Truncations alone cannot all be read: the decoder did look at the mutants.
    QVERIFY(cleanFailures > 0);
}

// Supplies the application object and event dispatcher that the loops above depend on. The
// generated .moc is included because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestReplyDecodersFuzz)
#include "test_reply_decoders_fuzz.moc"
