#pragma once

// The quote tool's front door: what it adds to the shell and the sign-in.
namespace QuoteToolSection {

// Makes the quote tool's manager as soon as a user is signed in (at start-up with a stored
// sign-in, or at a sign-in), so its sign-out reset runs first of all, and registers the
// section's page. Called once by the start-up.
void registerSection();

} // namespace QuoteToolSection
