/*
 * Keeps the program's one installed reader and provides the default 1:1 and 1:N checks, each of
 * which calls the subclass's capture() once and scores the result with
 * FingerprintTemplate::similarity.
 */
#include "FingerprintReader.h"

namespace {
std::unique_ptr<FingerprintReader> &installed()
{
    // A function-local static, created on first use and destroyed at exit together with the reader
    // it still owns.
    static std::unique_ptr<FingerprintReader> reader;
    return reader;
}

FingerprintReader::Outcome failedReading(const FingerprintCapture &capture)
{
    // Any failed reading other than a cancel reports NoFinger.
    return capture.status == FingerprintCapture::Status::Cancelled ? FingerprintReader::Outcome::Cancelled
                                                                   : FingerprintReader::Outcome::NoFinger;
}
} // namespace

FingerprintReader *FingerprintReader::current() { return installed().get(); }

std::unique_ptr<FingerprintReader> FingerprintReader::install(std::unique_ptr<FingerprintReader> reader)
{
    std::swap(installed(), reader);
    return reader;
}

FingerprintReader::Outcome FingerprintReader::verify(const FingerprintTemplate &stored)
{
    if (stored.isEmpty())
        return Outcome::NotMatched;
    const FingerprintCapture read = capture();
    if (!read.captured())
        return failedReading(read);
    return read.fingerprint.matches(stored) ? Outcome::Matched : Outcome::NotMatched;
}

FingerprintReader::Identification FingerprintReader::identify(const QVector<FingerprintTemplate> &stored)
{
    const FingerprintCapture read = capture();
    if (!read.captured())
        return {failedReading(read), -1};
    // The best score rather than the first match: two users enrolled with alike fingers
    // must not depend on the order of the rows.
    Identification found{Outcome::NotMatched, -1};
    double best = 0;
    for (int i = 0; i < stored.size(); ++i) {
        const double score = read.fingerprint.similarity(stored[i]);
        // Only scores at or above the threshold can win, and a tie keeps the earlier index: with
        // scores 0.3, 0.7 and 0.9 the result is Matched at index 2, and with all below 0.5 it
        // stays NotMatched, -1.
        if (score >= FingerprintTemplate::matchThreshold && score > best) {
            best = score;
            found = {Outcome::Matched, i};
        }
    }
    return found;
}
