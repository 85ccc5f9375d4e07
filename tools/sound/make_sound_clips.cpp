// Writes the game's three sound clips (bkani.mid, start.wav, win.wav) into a folder; same input, same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------- WAV clips

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

void PutLE(Bytes& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// One partial of a struck tone: frequency ratio to the fundamental, level,
// and how much faster than the fundamental it dies away (bright at the
// strike, mellow in the tail, as a mallet on a bar).
struct Partial {
    double ratio;
    double level;
    double decayFactor;
};

// A mallet-like note added into `buf`: a short raised-cosine attack (no
// click), then an exponential decay per partial.
void AddNote(std::vector<double>& buf, double startSec, double freq, double gain, double decaySec,
             const std::vector<Partial>& partials, double attackSec = 0.006)
{
    const std::size_t start = static_cast<std::size_t>(std::lround(startSec * kRate));
    for (std::size_t i = start; i < buf.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        const double attack = t < attackSec ? 0.5 - 0.5 * std::cos(kPi * t / attackSec) : 1.0;
        double v = 0.0;
        for (const Partial& p : partials) {
            const double f = freq * p.ratio;
            if (f >= kRate / 2.0 * 0.9)
                continue; // keep well clear of aliasing
            v += p.level * std::exp(-t * p.decayFactor / decaySec) * std::sin(2.0 * kPi * f * t);
        }
        buf[i] += gain * attack * v;
    }
}

// Fades the last `fadeSec` to exactly zero so the clip never ends on a step.
void FadeOut(std::vector<double>& buf, double fadeSec)
{
    const std::size_t n = static_cast<std::size_t>(fadeSec * kRate);
    for (std::size_t k = 0; k < n && k < buf.size(); ++k) {
        const double x = static_cast<double>(k) / static_cast<double>(n); // 0 at the very end
        buf[buf.size() - 1 - k] *= 0.5 - 0.5 * std::cos(kPi * x);
    }
}

// Scales to the given peak (dBFS) and writes 16-bit mono PCM.
Bytes ToWav(std::vector<double> buf, double peakDb)
{
    double peak = 0.0;
    for (double v : buf)
        peak = std::max(peak, std::fabs(v));
    const double scale = peak > 0.0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;

    Bytes pcm;
    pcm.reserve(buf.size() * 2);
    for (double v : buf) {
        const long s = std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767.0);
        PutLE(pcm, static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xFFFFu, 2);
    }

    Bytes out;
    const auto chunk = [&out](const char* id) { out.insert(out.end(), id, id + 4); };
    chunk("RIFF");
    PutLE(out, static_cast<std::uint32_t>(36 + pcm.size()), 4);
    chunk("WAVE");
    chunk("fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);         // PCM
    PutLE(out, 1, 2);         // mono
    PutLE(out, kRate, 4);
    PutLE(out, kRate * 2, 4); // bytes per second
    PutLE(out, 2, 2);         // block align
    PutLE(out, 16, 2);        // bits per sample
    chunk("data");
    PutLE(out, static_cast<std::uint32_t>(pcm.size()), 4);
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}

double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// The start jingle: a quick rising major arpeggio on a soft marimba-like
// voice, landing on a ringing top note.
Bytes StartJingle()
{
    const std::vector<Partial> mallet = {{1.0, 1.0, 1.0}, {2.0, 0.30, 1.8}, {3.0, 0.10, 2.6}, {4.0, 0.04, 3.5}};
    const std::vector<Partial> shimmer = {{1.0, 1.0, 1.0}, {2.76, 0.20, 2.5}};
    std::vector<double> buf(static_cast<std::size_t>(1.1 * kRate), 0.0);
    const int notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6, lifted to D below
    for (int i = 0; i < 4; ++i) {
        const double at = 0.085 * i;
        const int note = notes[i] + 2; // D major, as the music
        AddNote(buf, at, NoteHz(note), 1.0, i == 3 ? 0.32 : 0.20, mallet);
    }
    // A light bell an octave above the last note, for sparkle.
    AddNote(buf, 0.255, NoteHz(84 + 2 + 12), 0.22, 0.22, shimmer, 0.004);
    FadeOut(buf, 0.25);
    return ToWav(std::move(buf), -4.0);
}

// The clearing chime: two quick high bell strokes, a fifth and a fourth
// apart, short and light because it sounds often.
Bytes ClearChime()
{
    const std::vector<Partial> bell = {{1.0, 1.0, 1.0}, {2.0, 0.22, 1.7}, {2.76, 0.12, 2.4}, {5.4, 0.05, 3.5}};
    std::vector<double> buf(static_cast<std::size_t>(0.34 * kRate), 0.0);
    AddNote(buf, 0.000, NoteHz(86), 0.55, 0.10, bell, 0.003); // D6, soft under-tone
    AddNote(buf, 0.000, NoteHz(93), 0.80, 0.08, bell, 0.003); // A6
    AddNote(buf, 0.055, NoteHz(98), 0.75, 0.09, bell, 0.003); // D7
    FadeOut(buf, 0.06);
    return ToWav(std::move(buf), -5.0);
}

// ---------------------------------------------------------------- MIDI tune

constexpr int kDivision = 480;        // ticks per quarter note
constexpr int kEighth = kDivision / 2;
constexpr int kBar = 4 * kDivision;
constexpr int kTempoUsPerQuarter = 500000; // 120 beats a minute: a bar lasts 2 s
constexpr int kTranspose = 2;         // written in C, played in D major

struct Event {
    int tick;
    int order; // at one tick: 0 controls, 1 note-offs, 2 note-ons, 3 end
    Bytes bytes;
};

struct Track {
    std::string name;
    std::vector<Event> events;

    void Control(int tick, int ch, int controller, int value)
    {
        events.push_back({tick, 0, {static_cast<std::uint8_t>(0xB0 | ch), static_cast<std::uint8_t>(controller),
                                    static_cast<std::uint8_t>(value)}});
    }
    void Program(int tick, int ch, int program)
    {
        events.push_back({tick, 0, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(program)}});
    }
    void Note(int tick, int length, int ch, int note, int velocity)
    {
        events.push_back({tick, 2, {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(note),
                                    static_cast<std::uint8_t>(velocity)}});
        events.push_back({tick + length, 1, {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(note), 0}});
    }
};

void PutBE(Bytes& out, std::uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutVarLen(Bytes& out, std::uint32_t v)
{
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while ((v >>= 7) != 0)
        buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
    while (n > 0)
        out.push_back(buf[--n]);
}

Bytes TrackChunk(Track track, int endTick)
{
    Bytes body;
    // Track name (meta 0x03) first.
    PutVarLen(body, 0);
    body.push_back(0xFF);
    body.push_back(0x03);
    PutVarLen(body, static_cast<std::uint32_t>(track.name.size()));
    body.insert(body.end(), track.name.begin(), track.name.end());

    std::stable_sort(track.events.begin(), track.events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    int now = 0;
    for (const Event& e : track.events) {
        PutVarLen(body, static_cast<std::uint32_t>(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    PutVarLen(body, static_cast<std::uint32_t>(std::max(0, endTick - now)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00}); // end of track

    Bytes chunk = {'M', 'T', 'r', 'k'};
    PutBE(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

// "E5:2 G5:1 r:1" -> notes with lengths in eighths; "r" is a rest.
struct Written {
    int note; // MIDI note, -1 for a rest
    int eighths;
};

int ParsePitch(const std::string& s)
{
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int pc = base[s[0] - 'A'];
    std::size_t i = 1;
    if (i < s.size() && s[i] == '#') { ++pc; ++i; }
    if (i < s.size() && s[i] == 'b') { --pc; ++i; }
    const int octave = std::stoi(s.substr(i));
    return 12 * (octave + 1) + pc;
}

std::vector<Written> ParseLine(const std::string& text)
{
    std::vector<Written> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto colon = token.find(':');
        const std::string pitch = token.substr(0, colon);
        const int len = std::stoi(token.substr(colon + 1));
        out.push_back({pitch == "r" ? -1 : ParsePitch(pitch), len});
    }
    return out;
}

// The harmony, one or two chords a bar: root pitch class and quality.
struct Chord {
    int root;  // 0 = C
    bool minor;
};

constexpr Chord C{0, false}, Dm{2, true}, Em{4, true}, F{5, false}, G{7, false}, Am{9, true};

struct Bar {
    std::vector<Chord> chords; // one or two
    const char* melody;        // eight eighths, or nullptr
    bool flute;                // the flute doubles the marimba
    bool sectionStart;         // crash cymbal
};

// 31 bars at 2 s: 62 s. Intro, A, A (flute joins), B, short A, final chord.
std::vector<Bar> Score()
{
    const char* a[8] = {
        "E5:2 G5:1 C6:1 B5:1 C6:1 G5:2",
        "A5:2 E5:1 A5:1 C6:3 r:1",
        "A5:1 G5:1 F5:1 A5:1 C6:2 A5:2",
        "B5:2 D6:2 G5:3 r:1",
        "E5:2 G5:1 C6:1 E6:2 D6:1 C6:1",
        "C6:2 A5:1 E5:1 A5:2 C6:2",
        "D6:1 C6:1 A5:1 F5:1 G5:1 B5:1 D6:1 B5:1",
        "C6:3 G5:1 E5:2 r:2",
    };
    const std::vector<Chord> aChords[8] = {{C}, {Am}, {F}, {G}, {C}, {Am}, {Dm, G}, {C}};
    const char* b[8] = {
        "C6:3 A5:1 F5:2 A5:2",
        "B5:3 G5:1 D5:2 G5:2",
        "G5:2 B5:2 E6:3 D6:1",
        "C6:2 B5:1 A5:1 E5:4",
        "F5:2 A5:1 D6:1 C6:2 A5:2",
        "B5:2 G5:1 B5:1 D6:4",
        "C6:1 A5:1 F5:1 A5:1 C6:1 D6:1 E6:2",
        "D6:2 B5:2 G5:1 A5:1 B5:1 D6:1",
    };
    const std::vector<Chord> bChords[8] = {{F}, {G}, {Em}, {Am}, {Dm}, {G}, {F}, {G}};

    std::vector<Bar> bars;
    bars.push_back({{C}, nullptr, false, false});
    bars.push_back({{G}, nullptr, false, false});
    for (int i = 0; i < 8; ++i)
        bars.push_back({aChords[i], a[i], false, i == 0});
    for (int i = 0; i < 8; ++i)
        bars.push_back({aChords[i], a[i], true, i == 0});
    for (int i = 0; i < 8; ++i)
        bars.push_back({bChords[i], b[i], true, i == 0});
    bars.push_back({{C}, a[0], true, true});
    bars.push_back({{Am}, a[1], true, false});
    bars.push_back({{Dm, G}, a[6], true, false});
    bars.push_back({{C}, "C6:2 G5:1 E5:1 G5:2 B5:2", true, false});
    bars.push_back({{C}, "C6:6 r:2", true, true});
    return bars;
}

// Channels and General MIDI programs (numbered from 0).
constexpr int kChMarimba = 0, kChFlute = 1, kChBass = 2, kChKeys = 3, kChDrums = 9;
constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49, kTambourine = 54;

Bytes Tune()
{
    const std::vector<Bar> bars = Score();
    const int endTick = static_cast<int>(bars.size()) * kBar;

    Track tempo{"Tavimo", {}};
    {
        Bytes t = {0xFF, 0x51, 0x03};
        PutBE(t, kTempoUsPerQuarter, 3);
        tempo.events.push_back({0, 0, t});
        tempo.events.push_back({0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}}); // 4/4
        tempo.events.push_back({0, 0, {0xFF, 0x59, 0x02, 2, 0}});        // D major
    }

    Track marimba{"Marimba", {}}, flute{"Flute", {}}, bass{"Bass", {}}, keys{"Keys", {}}, drums{"Drums", {}};
    const auto setup = [](Track& t, int ch, int program, int volume, int pan, int reverb) {
        t.Control(0, ch, 121, 0); // reset controllers
        if (program >= 0)
            t.Program(0, ch, program);
        t.Control(0, ch, 7, volume);
        t.Control(0, ch, 10, pan);
        t.Control(0, ch, 91, reverb);
    };
    setup(marimba, kChMarimba, 12, 100, 58, 40);
    setup(flute, kChFlute, 73, 72, 76, 50);
    setup(bass, kChBass, 33, 96, 64, 20);
    setup(keys, kChKeys, 4, 66, 44, 45);
    setup(drums, kChDrums, -1, 84, 64, 30);

    for (std::size_t bi = 0; bi < bars.size(); ++bi) {
        const Bar& bar = bars[bi];
        const int t0 = static_cast<int>(bi) * kBar;
        const bool last = bi + 1 == bars.size();

        if (bar.melody) {
            int t = t0;
            for (const Written& w : ParseLine(bar.melody)) {
                const int len = w.eighths * kEighth;
                if (w.note >= 0) {
                    const int note = w.note + kTranspose;
                    const bool strong = (t - t0) % kDivision == 0;
                    marimba.Note(t, len * 9 / 10, kChMarimba, note, strong ? 92 : 80);
                    if (bar.flute)
                        flute.Note(t, len - 20, kChFlute, note, strong ? 78 : 70);
                }
                t += len;
            }
        }

        // Bass: root, fifth and octave in a bouncing pattern.
        const int span = kBar / static_cast<int>(bar.chords.size());
        for (std::size_t ci = 0; ci < bar.chords.size(); ++ci) {
            const Chord ch = bar.chords[ci];
            const int tc = t0 + static_cast<int>(ci) * span;
            int root = 36 + (ch.root + kTranspose) % 12; // C2..B2
            if (root < 40)
                root += 12;                              // keep it between E2 and D#3
            if (last) {
                bass.Note(tc, kBar * 3 / 4, kChBass, root, 90);
                continue;
            }
            if (bar.chords.size() == 1) {
                bass.Note(tc, kDivision - 40, kChBass, root, 92);
                bass.Note(tc + kDivision, kEighth - 30, kChBass, root + 7, 76);
                bass.Note(tc + kDivision + kEighth, kEighth - 30, kChBass, root, 80);
                bass.Note(tc + 2 * kDivision, kDivision - 40, kChBass, root + 12, 86);
                bass.Note(tc + 3 * kDivision, kDivision - 40, kChBass, root + 7, 78);
            } else {
                bass.Note(tc, kDivision - 40, kChBass, root, 92);
                bass.Note(tc + kDivision, kDivision - 40, kChBass, root + 7, 78);
            }
        }

        // Keys: light chord stabs on the off-beats, voiced around F4..E5.
        for (std::size_t ci = 0; ci < bar.chords.size(); ++ci) {
            const Chord ch = bar.chords[ci];
            const int tc = t0 + static_cast<int>(ci) * span;
            const int third = ch.minor ? 3 : 4;
            std::vector<int> tones;
            for (int iv : {0, third, 7}) {
                int n = 60 + (ch.root + kTranspose + iv) % 12;
                if (n < 65)
                    n += 12;
                tones.push_back(n);
            }
            if (last) {
                for (int n : tones)
                    keys.Note(tc, kBar * 3 / 4, kChKeys, n, 58);
                continue;
            }
            for (int off = kEighth; off < span; off += kDivision)
                for (int n : tones)
                    keys.Note(tc + off, kEighth - 40, kChKeys, n, off % kDivision == kEighth && (off / kDivision) % 2 ? 56 : 48);
        }

        // Drums: kick on 1 and 3, snare on 2 and 4, eighth hats; fills at phrase ends.
        if (bar.sectionStart || bi == 0)
            drums.Note(t0, kEighth, kChDrums, kCrash, bi == 0 ? 60 : 72);
        if (last) {
            drums.Note(t0, kEighth, kChDrums, kKick, 90);
            continue;
        }
        const bool intro = bi < 2;
        const bool phraseEnd = bi % 4 == 1;
        for (int beat = 0; beat < 4; ++beat) {
            const int tb = t0 + beat * kDivision;
            if (beat % 2 == 0)
                drums.Note(tb, kEighth, kChDrums, kKick, beat == 0 ? 96 : 86);
            if (beat % 2 == 1 && !intro)
                drums.Note(tb, kEighth, kChDrums, kSnare, 66);
            drums.Note(tb, kEighth / 2, kChDrums, kClosedHat, beat == 0 ? 50 : 40);
            if (phraseEnd && beat == 3)
                drums.Note(tb + kEighth, kEighth, kChDrums, kOpenHat, 46);
            else
                drums.Note(tb + kEighth, kEighth / 2, kChDrums, kClosedHat, 30);
            if (!intro && bar.flute && beat % 2 == 1)
                drums.Note(tb + kEighth, kEighth / 2, kChDrums, kTambourine, 34);
        }
    }

    Bytes out = {'M', 'T', 'h', 'd'};
    PutBE(out, 6, 4);
    PutBE(out, 1, 2); // format 1: one track per voice
    PutBE(out, 6, 2); // tracks
    PutBE(out, kDivision, 2);
    for (Track* t : {&tempo, &marimba, &flute, &bass, &keys, &drums}) {
        const Bytes chunk = TrackChunk(*t, endTick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    const struct {
        const char* name;
        Bytes bytes;
    } clips[] = {{"bkani.mid", Tune()}, {"start.wav", StartJingle()}, {"win.wav", ClearChime()}};
    for (const auto& clip : clips) {
        if (!WriteFile(dir / clip.name, clip.bytes)) {
            std::cerr << (dir / clip.name).string() << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
