#pragma once

#include "FingerprintTemplate.h"

#include <QImage>
#include <QVector>
#include <functional>
#include <memory>

// One finger read from the sensor.
struct FingerprintCapture {
    enum class Status {
        Captured,   // picture and template are there
        Cancelled,  // the user gave up the reading
        NoFinger    // a picture came, but it shows no finger (no template could be taken from it)
    };
    Status status = Status::Cancelled;
    QImage picture;  // the finger as the sensor saw it (greyscale); null when cancelled
    FingerprintTemplate fingerprint;

    bool captured() const { return status == Status::Captured; }
};

// The fingerprint reader as the suite's forms use it, whatever device stands behind it.
// Every operation reads the finger now on the sensor; a reading blocks until the finger is
// read or the user gives up, and pictures and templates stay in memory.
//
//   capture()       enrolment: the finger's picture and template, for the caller to store
//   verify(t)       1:1: is the finger on the sensor the one whose template is t?
//   identify(ts)    1:N: which of the stored templates ts is the finger on the sensor?
//   setLivePicture  shows each picture the sensor delivers while a reading is under way
//
// Templates come back from the database with FingerprintTemplate::fromText (memo columns)
// or ::fromBytes (blob columns). The program's reader is install()ed once; tests install
// one of their own.
class FingerprintReader {
public:
    enum class Outcome { Matched, NotMatched, NoFinger, Cancelled };
    struct Identification {
        Outcome outcome = Outcome::Cancelled;
        int index = -1;  // the matching template's position in the list, -1 when none
    };

    virtual ~FingerprintReader() = default;

    // Reads one finger. Shows its picture through the live-picture hook as it arrives.
    virtual FingerprintCapture capture() = 0;

    // Reads one finger and compares it with a stored template. An empty stored template
    // reads nothing and does not match.
    virtual Outcome verify(const FingerprintTemplate &stored);
    // Reads one finger and finds the stored template it matches best (empty ones never match).
    virtual Identification identify(const QVector<FingerprintTemplate> &stored);
    // (A device with a matcher of its own overrides these two; the default ones compare with
    // FingerprintTemplate::similarity.)

    // Called with each picture the sensor delivers during a reading; empty to stop.
    void setLivePicture(std::function<void(const QImage &)> show) { m_livePicture = std::move(show); }

    // The program's reader (null until one is installed). install returns the previous one.
    static FingerprintReader *current();
    static std::unique_ptr<FingerprintReader> install(std::unique_ptr<FingerprintReader> reader);

protected:
    void showLive(const QImage &picture) const
    {
        if (m_livePicture)
            m_livePicture(picture);
    }

private:
    std::function<void(const QImage &)> m_livePicture;
};
