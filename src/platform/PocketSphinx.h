#pragma once

#include "platform/SpeechRecognizer.h"

#include <QString>
#include <QStringList>
#include <memory>

// English recognition on the machine with PocketSphinx and Debian's en-us
// model. Its decoders are not thread-safe, so one worker thread per resource
// folder owns them: it converts each recognition's audio to 16 kHz with
// libsoxr and decodes one recognition at a time, with its log silenced. Its
// searches are the grammars among its resources (each "<name>.gram" the
// search of that name), in a decoder with a dictionary of their words, and
// dictation (the tutor's texts interpolated with the general English model),
// in a decoder with the general dictionary's words that either model knows.
// A grammar's turn is decoded beside it by a free loop of phones. A search
// that rejects other speech is also dictated beside it, as the audio comes;
// speech whose dictation the caller does not find the same answer in, nor
// sounds like it, and that the grammar fits far worse than that loop
// (against what this voice's answers that dictation agreed on showed), or
// only through a long silence between its words, gives no result. A turn
// loads its decoder while its audio waits; each is let go a few seconds
// after the last turn that needs it. The tutor's own words join both
// dictionaries. Nothing else calls PocketSphinx.
namespace PocketSphinx {

// The installed acoustic model, dictionary and general language model.
QString modelFolder();
bool modelInstalled();

// The generated grammar, language model and dictionary beside the running
// program: Contents/Resources/speech next to its Contents/MacOS.
QString resourceFolder();

// The recognizer over the resources in `folder`, made once per folder. Its
// worker, which loads the model, starts with the first recognition.
std::shared_ptr<SpeechRecognizer> english(const QString& folder);
std::shared_ptr<SpeechRecognizer> english();

// The decoder settings the course grammar and dictation are searched with,
// as command-line options (for decoding the same audio with the same model
// elsewhere).
QStringList grammarOptions();
QStringList dictationOptions();

// What the last final result of a search that rejects other speech was
// weighed on, for the benches and tests that fit and check the weighing.
struct Judgement {
    QString heard;                        // the grammar's text, before the weighing
    QString dictated;                     // free dictation of the same audio, decoded beside it
    std::optional<int> meant;             // what the grammar's text means to the caller
    std::optional<int> dictatedMeant;     // and what the dictated text does
    double lead = 0;                      // the phone loop's lead over the grammar's path, per frame
    std::optional<double> dictationLead;  // and dictation's, per frame of the grammar's words
    int frames = 0;                       // from the grammar's first word to its last
    // The leads of this voice's last questions that dictation agreed on
    // (their medians); none before the first.
    std::optional<double> usualLead;
    std::optional<double> usualDictationLead;
    // How alike the two texts sound (soundSimilarity of their phones); none
    // when either has no word the dictionaries know.
    std::optional<double> soundAgreement;
    int pause = 0;            // the longest pause between two of its words, in frames
    bool secondPass = false;  // decoded again with the utterance's own channel
    bool refused = false;
};
std::optional<Judgement> lastJudgement(const std::shared_ptr<SpeechRecognizer>& recognizer);

// How alike two texts sound, from their phones: the longest sequence of
// phones both hold in order over the longer one's length, 0 to 1; 0 when
// either has none.
double soundSimilarity(const QStringList& heard, const QStringList& dictated);

// How long the tail of silence is that closes every recognition's audio.
constexpr int tailMilliseconds = 250;

}  // namespace PocketSphinx
