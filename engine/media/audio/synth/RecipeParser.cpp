/*
 * Turns recipe text into a SoundRecipe line by line and stops at the first fault. parse() strips
 * comments, splits each line into words and passes them to readLine(), which opens a voice or
 * sends them on to clipKeyword() or voiceKeyword(); these fill settings_ or the last entry of
 * voices_. Clip keywords must precede the first voice, so the meter is settled before notes are
 * checked against it. finish() then checks what only the whole recipe can show. A member that
 * returns false has already stored its message in error_, so callers just pass the false on.
 */
#include "engine/media/audio/synth/RecipeParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/media/audio/synth/NoteName.h"

namespace engine {

namespace {

// Limits that keep a mistyped recipe from asking for minutes of audio.
constexpr float kMaxSeconds = 30.0f;
constexpr std::size_t kMaxVoices = 24;
// Counted per voice: a chord is one note, and rests are not counted.
constexpr std::size_t kMaxNotes = 2048;
constexpr float kMinHz = 20.0f;
constexpr float kMaxPitchHz = 16000.0f;
constexpr float kMaxCutoffHz = 20000.0f;

// Quotes a word of the recipe for a message; bytes that are not printable
// text show as '?' so that a corrupt file cannot garble the log.
std::string quoted(std::string_view word) {
    std::string out = "'";
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
    for (char c : word) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out + "'";
}

std::string show(double value) {
    char buf[32];
    // Six significant digits without trailing zeros: 30.0 shows as 30 and 1e9 as 1e+09.
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

// A '#' that begins a word starts a comment; inside a word it is a sharp (C#5).
std::string_view stripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// The words are views into the recipe text, so they must not outlive it. '\r' counts as a blank,
// so lines that end in CR LF read the same as those that end in LF.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool parseDouble(std::string_view word, double& out) {
    // from_chars does not accept a leading plus.
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    if (word.empty()) return false;
    const char* last = word.data() + word.size();
    auto [end, ec] = std::from_chars(word.data(), last, out);
    // The number must use up the whole word, so "5s" fails, and isfinite turns away "inf" and
    // "nan", which from_chars accepts. After a false, out may already have been changed.
    return ec == std::errc() && end == last && std::isfinite(out);
}

// Keep this list in step with clipKeyword(), which takes a word that matches none of its other
// branches to be "bars".
bool isClipKeyword(std::string_view k) {
    return k == "loop" || k == "length" || k == "peak" || k == "tempo" || k == "meter" ||
           k == "bars";
}

}  // namespace

// Only line_ is reset here. Settings and the keywords already seen stay from an earlier call, so
// each text needs its own parser. error is written only on failure.
std::optional<SoundRecipe> RecipeParser::parse(std::string_view text, std::string& error) {
    line_ = 0;
    std::size_t pos = 0;
    bool ok = true;
    while (ok && pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // Counted before blank and comment lines are skipped, so messages give the line number of
        // the text itself.
        ++line_;
        const Words words = splitWords(stripComment(text.substr(pos, end - pos)));
        if (!words.empty()) ok = readLine(words);
        // When the last line has no newline, pos ends one past text.size() and the loop stops.
        pos = end + 1;
    }
    if (ok) ok = finish();
    if (!ok) {
        error = error_;
        return std::nullopt;
    }
    return SoundRecipe(settings_, std::move(voices_));
}

bool RecipeParser::fail(const std::string& message) {
    return failAt(line_, message);
}

// finish() and checkVoice() name a line themselves, because by then line_ rests on the last line
// of the text.
bool RecipeParser::failAt(int line, const std::string& message) {
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

// seen_ covers one section: readLine() empties it at each "voice", so every voice may give "gain"
// once.
bool RecipeParser::firstUse(std::string_view keyword) {
    auto it = seen_.find(keyword);
    if (it != seen_.end()) {
        return fail(quoted(keyword) + " is given twice (first on line " +
                    std::to_string(it->second) + ")");
    }
    seen_.emplace(std::string(keyword), line_);
    return true;
}

bool RecipeParser::count(const Words& words, std::size_t least, std::size_t most,
                         const char* usage) {
    // words[0] is the keyword, so it is left out of the count. The subtraction needs at least one
    // word, which parse() ensures by skipping empty lines.
    const std::size_t given = words.size() - 1;
    if (given < least || given > most) return fail(std::string("expected: ") + usage);
    return true;
}

bool RecipeParser::number(std::string_view word, float lo, float hi, const char* what, float& out) {
    double v = 0.0;
    if (!parseDouble(word, v)) {
        return fail(std::string(what) + " must be a number, not " + quoted(word));
    }
    if (v < lo || v > hi) {
        return fail(std::string(what) + " " + show(v) + " is out of range (" + show(lo) + " to " +
                    show(hi) + ")");
    }
    out = static_cast<float>(v);
    return true;
}

bool RecipeParser::beats(std::string_view word, double& out) {
    const std::size_t slash = word.find('/');
    double v = 0.0;
    bool ok = false;
    if (slash == std::string_view::npos) {
        ok = parseDouble(word, v);
    } else {
        double num = 0.0;
        double den = 0.0;
        // Testing the denominator here keeps the division below from dividing by zero. "1/2" gives
        // 0.5; "1/0" is reported as malformed, while "-1/2" parses and is then refused as out of
        // range.
        ok = parseDouble(word.substr(0, slash), num) && parseDouble(word.substr(slash + 1), den) &&
             den > 0.0;
        if (ok) v = num / den;
    }
    if (!ok) {
        return fail("a note length must be a number of beats like 1, 0.5 or 1/2, not " +
                    quoted(word));
    }
    if (v <= 0.0 || v > 64.0) {
        return fail("a note length of " + show(v) + " beats is out of range (above 0, up to 64)");
    }
    out = v;
    return true;
}

bool RecipeParser::frequency(std::string_view word, float lo, float hi, const char* what,
                             float& out) {
    // The first letter alone decides: a word that starts with A to G must be a whole note name and
    // does not fall back to being read as a number.
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'G') {
        const std::optional<float> hz = NoteName::frequency(word);
        if (!hz) return fail(quoted(word) + " is not a note name (like C4, F#5 or Bb3)");
        // With a lower limit of 20 Hz, E0 (about 20.6 Hz) passes and D#0 (about 19.4 Hz) does not.
        if (*hz < lo || *hz > hi) {
            return fail(std::string(what) + " " + quoted(word) + " is out of range");
        }
        out = *hz;
        return true;
    }
    return number(word, lo, hi, what, out);
}

// VALUE [to VALUE in SECONDS]...
bool RecipeParser::curve(const Words& words, std::size_t first, float lo, float hi,
                         const char* what, SynthCurve& out) {
    // first is 1 for a pitch and 2 for a filter, whose word 1 is the mode.
    if (first >= words.size()) return fail(std::string(what) + " needs a value");
    float value = 0.0f;
    if (!frequency(words[first], lo, hi, what, value)) return false;
    SynthCurve c(value);
    // Each glide takes four words. "pitch 600 to 900 in 0.1" has six, so the loop runs once with i
    // = 2. The size test must come first, since it makes sure that words[i + 1] to words[i + 3]
    // exist.
    for (std::size_t i = first + 1; i < words.size(); i += 4) {
        if (words.size() - i < 4 || words[i] != "to" || words[i + 2] != "in") {
            return fail(std::string("a glide reads 'to VALUE in SECONDS', e.g. '") + what +
                        " 600 to 900 in 0.1'");
        }
        float target = 0.0f;
        float seconds = 0.0f;
        if (!frequency(words[i + 1], lo, hi, what, target)) return false;
        if (!number(words[i + 3], 0.0f, kMaxSeconds, "a glide time", seconds)) return false;
        c.glideTo(target, seconds);
    }
    // Stored only once every glide has been read, so a fault in a later one leaves out as it was.
    out = c;
    return true;
}

bool RecipeParser::readLine(const Words& words) {
    const std::string_view k = words[0];
    if (k == "voice") {
        if (voices_.size() >= kMaxVoices) {
            return fail("too many voices (at most " + std::to_string(kMaxVoices) + ")");
        }
        if (words.size() > 2) return fail("expected: voice [LABEL]");
        VoiceRecipe v;
        v.line = line_;
        // A voice without a label is named by its position, counted from 1, so that messages can
        // still point to it.
        v.label = words.size() == 2 ? std::string(words[1]) : std::to_string(voices_.size() + 1);
        // Different voices get different noise unless a seed says otherwise.
        v.seed = 0x9E3779B9u * static_cast<std::uint32_t>(voices_.size() + 1);
        voices_.push_back(std::move(v));
        // At the first voice seen_ still holds the lines of the clip keywords. They are saved
        // before it is cleared, because finish() needs them to place its messages.
        if (voices_.size() == 1) clipLines_ = seen_;
        seen_.clear();
        return true;
    }
    if (isClipKeyword(k)) {
        if (!voices_.empty()) {
            return fail(quoted(k) + " describes the whole clip: put it before the first voice");
        }
        return firstUse(k) && clipKeyword(words);
    }
    if (voices_.empty()) {
        return fail("unknown keyword " + quoted(k) +
                    " (before the first 'voice' only loop, length, peak, tempo, meter and bars are "
                    "allowed)");
    }
    // "notes" may be repeated within a voice: each line carries on where the one before it ended.
    if (k != "notes" && !firstUse(k)) return false;
    return voiceKeyword(words);
}

bool RecipeParser::clipKeyword(const Words& words) {
    const std::string_view k = words[0];
    SoundRecipe::Settings& s = settings_;
    if (k == "loop") {
        if (!count(words, 1, 1, "loop yes|no")) return false;
        if (words[1] == "yes" || words[1] == "on" || words[1] == "true") {
            s.loop = true;
        } else if (words[1] == "no" || words[1] == "off" || words[1] == "false") {
            s.loop = false;
        } else {
            return fail("loop is 'yes' or 'no', not " + quoted(words[1]));
        }
        return true;
    }
    if (k == "length") {
        return count(words, 1, 1, "length SECONDS") &&
               number(words[1], 0.01f, kMaxSeconds, "length", s.length);
    }
    if (k == "peak") {
        float db = 0.0f;
        if (!count(words, 1, 1, "peak DECIBELS (0 is full scale, e.g. -6)") ||
            !number(words[1], -60.0f, 0.0f, "peak", db)) {
            return false;
        }
        s.peakDb = db;
        return true;
    }
    if (k == "tempo") {
        return count(words, 1, 1, "tempo BEATS_PER_MINUTE") &&
               number(words[1], 20.0f, 960.0f, "tempo", s.tempo);
    }
    float v = 0.0f;
    if (k == "meter") {
        if (!count(words, 1, 1, "meter BEATS_PER_BAR") ||
            !number(words[1], 1.0f, 16.0f, "meter", v)) {
            return false;
        }
        // 3.5 lies within the range but fails here, so the cast to int below drops nothing.
        if (v != std::floor(v)) return fail("meter must be a whole number of beats");
        s.meter = static_cast<int>(v);
        return true;
    }
    // bars
    if (!count(words, 1, 1, "bars COUNT") || !number(words[1], 1.0f, 64.0f, "bars", v)) {
        return false;
    }
    if (v != std::floor(v)) return fail("bars must be a whole number");
    s.bars = static_cast<int>(v);
    return true;
}

bool RecipeParser::voiceKeyword(const Words& words) {
    const std::string_view k = words[0];
    // There is a last voice to write to, because readLine() turns voice keywords away while
    // voices_ is empty.
    VoiceRecipe& v = voices_.back();
    if (k == "wave") {
        if (!count(words, 1, 1, "wave sine|triangle|square|saw|noise")) return false;
        const std::string_view w = words[1];
        if (w == "sine") {
            v.wave = Waveform::Sine;
        } else if (w == "triangle") {
            v.wave = Waveform::Triangle;
        } else if (w == "square") {
            v.wave = Waveform::Square;
        } else if (w == "saw") {
            v.wave = Waveform::Saw;
        } else if (w == "noise") {
            v.wave = Waveform::Noise;
        } else {
            return fail("unknown wave " + quoted(w) + " (sine, triangle, square, saw or noise)");
        }
        return true;
    }
    if (k == "pitch") return curve(words, 1, kMinHz, kMaxPitchHz, "pitch", v.pitch);
    if (k == "filter") {
        if (words.size() < 2) {
            return fail("expected: filter lowpass|highpass|bandpass HZ [to HZ in SECONDS]...");
        }
        const std::string_view m = words[1];
        if (m == "none") {
            if (words.size() != 2) return fail("'filter none' takes no cutoff");
            v.filter = FilterMode::None;
            return true;
        }
        if (m == "lowpass") {
            v.filter = FilterMode::LowPass;
        } else if (m == "highpass") {
            v.filter = FilterMode::HighPass;
        } else if (m == "bandpass") {
            v.filter = FilterMode::BandPass;
        } else {
            return fail("unknown filter " + quoted(m) + " (lowpass, highpass, bandpass or none)");
        }
        // The mode is already set if the cutoff then fails, which does no harm: a failed line
        // makes parse() return no recipe at all.
        return curve(words, 2, kMinHz, kMaxCutoffHz, "cutoff", v.cutoff);
    }
    if (k == "env") {
        Envelope& e = v.envelope;
        // count() has to run first, as it guarantees that words[4] exists. The chain stops at the
        // first bad value, so the message names that one.
        return count(words, 4, 4,
                     "env ATTACK DECAY SUSTAIN RELEASE (seconds, level 0 to 1, seconds)") &&
               number(words[1], 0.0f, kMaxSeconds, "attack", e.attack) &&
               number(words[2], 0.0f, kMaxSeconds, "decay", e.decay) &&
               number(words[3], 0.0f, 1.0f, "sustain", e.sustain) &&
               number(words[4], 0.0f, kMaxSeconds, "release", e.release);
    }
    if (k == "bend") {
        // "bend -12 in 0.2" is four words, with the semitones in words[1] and the seconds in
        // words[3].
        if (words.size() != 4 || words[2] != "in") {
            return fail("expected: bend SEMITONES in SECONDS");
        }
        return number(words[1], -48.0f, 48.0f, "bend", v.bendSemitones) &&
               number(words[3], 0.0f, kMaxSeconds, "bend time", v.bendSeconds);
    }
    if (k == "vibrato") {
        // The keyword and two values make three words, so the delay is read only when there is a
        // fourth; otherwise vibratoDelay keeps the value it had.
        return count(words, 2, 3, "vibrato RATE_HZ DEPTH_CENTS [DELAY_SECONDS]") &&
               number(words[1], 0.1f, 20.0f, "vibrato rate", v.vibratoRate) &&
               number(words[2], 0.0f, 200.0f, "vibrato depth", v.vibratoCents) &&
               (words.size() < 4 || number(words[3], 0.0f, 10.0f, "vibrato delay", v.vibratoDelay));
    }
    if (k == "tremolo") {
        return count(words, 2, 2, "tremolo RATE_HZ DEPTH (0 to 1)") &&
               number(words[1], 0.1f, 60.0f, "tremolo rate", v.tremoloRate) &&
               number(words[2], 0.0f, 1.0f, "tremolo depth", v.tremoloDepth);
    }
    if (k == "seed") {
        float s = 0.0f;
        if (!count(words, 1, 1, "seed NUMBER") || !number(words[1], 1.0f, 1e9f, "seed", s)) {
            return false;
        }
        if (s != std::floor(s)) return fail("seed must be a whole number");
        // The range check keeps the value at or below 1e9, which fits in 32 bits.
        v.seed = static_cast<std::uint32_t>(s);
        return true;
    }
    if (k == "notes") return readNotes(words, v);

    // One row for each setting that is a single number. The pointer to member lets the loop below
    // check and store them all in the same way, so another such setting needs only a new row.
    struct Scalar {
        const char* name;
        float lo;
        float hi;
        float VoiceRecipe::*field;
    };
    static const Scalar kScalars[] = {
        {"gain", 0.0f, 4.0f, &VoiceRecipe::gain},
        {"pan", -1.0f, 1.0f, &VoiceRecipe::pan},
        {"at", 0.0f, kMaxSeconds, &VoiceRecipe::at},
        {"hold", 0.0f, kMaxSeconds, &VoiceRecipe::hold},
        {"detune", -1200.0f, 1200.0f, &VoiceRecipe::detuneCents},
        {"resonance", 0.3f, 10.0f, &VoiceRecipe::resonance},
        {"legato", 0.05f, 1.0f, &VoiceRecipe::legato},
    };
    for (const Scalar& s : kScalars) {
        if (k == s.name) {
            const std::string usage = std::string(s.name) + " VALUE";
            return count(words, 1, 1, usage.c_str()) &&
                   number(words[1], s.lo, s.hi, s.name, v.*s.field);
        }
    }
    return fail("unknown keyword " + quoted(k));
}

// NOTE[:BEATS] tokens: a note (C5), a chord (C4+E4+G4), a hit at the voice's
// own pitch (x) or a rest (r); '|' marks a bar line.
bool RecipeParser::readNotes(const Words& words, VoiceRecipe& v) {
    if (words.size() < 2) {
        return fail("expected: notes NOTE[:BEATS]... (like C5:1 E5:1/2 r:1/2 | C4+E4+G4:2)");
    }
    // Beats since the last bar line, for this line alone; v.sequenceBeats runs on over all the
    // note lines of the voice.
    double barBeats = 0.0;
    int bar = 1;
    auto closeBar = [&]() {
        // Compared with a small tolerance, because lengths such as 1/3 do not add up exactly. With
        // a meter of 4, "C5:1 E5:2 |" lasts 3 beats and fails.
        if (std::fabs(barBeats - settings_.meter) > 1e-6) {
            return fail("bar " + std::to_string(bar) + " of this line lasts " + show(barBeats) +
                        " beats but a bar has " + std::to_string(settings_.meter));
        }
        barBeats = 0.0;
        ++bar;
        return true;
    };
    // A line without any '|' skips the bar check, so its length is free.
    bool sawBarLine = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view w = words[i];
        if (w == "|") {
            sawBarLine = true;
            if (!closeBar()) return false;
            continue;
        }
        const std::size_t colon = w.find(':');
        // Without a colon, substr(0, npos) takes the whole word and the length stays at 1 beat.
        const std::string_view head = w.substr(0, colon);
        double length = 1.0;
        if (colon != std::string_view::npos && !beats(w.substr(colon + 1), length)) return false;
        if (head.empty()) return fail("a note is missing before ':' in " + quoted(w));
        if (head != "r") {
            if (v.notes.size() >= kMaxNotes) return fail("too many notes in one voice");
            SynthNote n;
            n.beat = v.sequenceBeats;
            n.beats = length;
            n.line = line_;
            if (head == "x") {
                // Zero stands for the voice's own pitch. It cannot be mistaken for a written note,
                // since those are at least kMinHz.
                n.pitches.push_back(0.0f);
            } else {
                std::size_t start = 0;
                // For "C4+E4" start goes 0, 3, 6 and the loop ends, as 6 is past the size of 5.
                // The <= gives a trailing '+', as in "C4+", one more pass with an empty name,
                // which is then refused.
                while (start <= head.size()) {
                    std::size_t plus = head.find('+', start);
                    if (plus == std::string_view::npos) plus = head.size();
                    const std::string_view name = head.substr(start, plus - start);
                    float hz = 0.0f;
                    // Checked before calling frequency(), which would otherwise read a word like
                    // "440" as plain hertz.
                    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
                        return fail(quoted(w) +
                                    " is not a note: write a note name (C5, F#4, Bb3), a chord "
                                    "(C4+E4+G4), x for a hit or r for a rest");
                    }
                    if (!frequency(name, kMinHz, kMaxPitchHz, "note", hz)) return false;
                    n.pitches.push_back(hz);
                    start = plus + 1;
                }
            }
            v.notes.push_back(std::move(n));
        }
        // Rests get here too, which is how they move later notes: in "C5:1 r:1 E5:1" the E5 starts
        // at beat 2.
        v.sequenceBeats += length;
        barBeats += length;
    }
    // On a line with bar lines, the end of the line closes its last bar.
    if (sawBarLine && barBeats > 0.0) return closeBar();
    return true;
}

bool RecipeParser::checkVoice(const VoiceRecipe& v) {
    const SoundRecipe::Settings& s = settings_;
    // beats() accepts only lengths above zero, so a voice made of rests alone also counts as
    // having notes.
    const bool hasNotes = v.sequenceBeats > 0.0;
    if (hasNotes && s.tempo <= 0.0f) {
        return failAt(
            v.line,
            "voice " + v.label +
                " has notes but the clip has no tempo (add 'tempo BPM' before the first voice)");
    }
    if (s.loop && hasNotes) {
        // Four bars of 4 beats make 16. Notes lasting 8 beats fit twice and pass; 6 beats fit 2.67
        // times and fail, and 32 beats fit half a time and fail too.
        const double loopBeats = static_cast<double>(s.bars) * s.meter;
        const double repeats = loopBeats / v.sequenceBeats;
        if (std::fabs(repeats - std::round(repeats)) > 1e-6) {
            return failAt(v.line, "the notes of voice " + v.label + " last " +
                                      show(v.sequenceBeats) +
                                      " beats, which does not divide the loop's " +
                                      show(loopBeats) + " beats");
        }
    }
    // The length of a loop is limited in finish(), so only clips that play once are measured by
    // their voices. At 120 beats per minute a beat lasts 0.5 seconds, so 8 beats give a gate of 4
    // seconds, to which the start time and the release are added.
    if (!s.loop) {
        const double spb = s.tempo > 0 ? 60.0 / s.tempo : 0.0;
        const double gate = hasNotes ? v.sequenceBeats * spb
                                     : std::max(v.hold, v.envelope.attack + v.envelope.decay);
        if (v.at + gate + v.envelope.release > kMaxSeconds) {
            return failAt(v.line, "voice " + v.label + " lasts longer than " + show(kMaxSeconds) +
                                      " seconds");
        }
    }
    return true;
}

bool RecipeParser::finish() {
    const SoundRecipe::Settings& s = settings_;
    if (voices_.empty()) {
        return failAt(std::max(line_, 1), "the recipe has no voice (start one with 'voice')");
    }
    bool anyNotes = false;
    for (const VoiceRecipe& v : voices_) anyNotes = anyNotes || v.sequenceBeats > 0.0;
    // A keyword that was not given has no line of its own, so the message points at the first
    // voice instead.
    auto lineOf = [&](std::string_view keyword) {
        auto it = clipLines_.find(keyword);
        return it != clipLines_.end() ? it->second : voices_.front().line;
    };
    if (s.loop) {
        if (s.bars > 0 && s.length > 0.0f) {
            return failAt(
                lineOf("length"),
                "a loop is either 'bars' long (with a tempo) or 'length' seconds long, not both");
        }
        if (s.bars > 0 && s.tempo <= 0.0f) return failAt(lineOf("bars"), "'bars' needs a tempo");
        if (anyNotes && s.bars == 0) {
            return failAt(lineOf("bars"),
                          "a loop with notes needs 'bars' so that it repeats on a bar line");
        }
        if (s.bars == 0 && s.length <= 0.0f) {
            return failAt(lineOf("length"), "a loop needs 'bars' or 'length'");
        }
        // Has no voices and serves only to ask for the loop's length. number() has already held
        // "length" to kMaxSeconds, so the message points at "bars": 64 bars of 4 beats at 120
        // beats per minute would last 128 seconds.
        SoundRecipe probe(s, {});
        if (probe.loopSeconds() > kMaxSeconds) {
            return failAt(lineOf("bars"), "the loop lasts " + show(probe.loopSeconds()) +
                                              " seconds, more than " + show(kMaxSeconds));
        }
    }
    // Comes after the loop checks because checkVoice() relies on them: a looping clip with notes
    // has a bar count above zero by now.
    for (const VoiceRecipe& v : voices_) {
        if (!checkVoice(v)) return false;
    }
    return true;
}

}  // namespace engine
