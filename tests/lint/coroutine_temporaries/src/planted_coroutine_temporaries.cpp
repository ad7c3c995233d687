// Only the conditional inside the co_await is refused; a '?' in text and a conditional made into
// a named local before the co_await are not.
QCoro::Task<void> plantedConditionalInline(std::optional<Login> login)
{
    co_await storeProfile(login ? login->profile : std::nullopt);
}

QCoro::Task<void> plantedNamedBefore(std::optional<Login> login)
{
    const std::optional<Profile> profile = login ? login->profile : std::nullopt;
    co_await storeProfile(profile);
    co_await askFirst(QStringLiteral("Sure?"), QLatin1Char('?'), QStringLiteral("a \"quoted?\" one"));
}
