/*
 * Synthesises the game's short sound effects and its music loop from calculated tones and noise. A
 * builder makes an empty buffer, adds voices to it, partly through small helpers for ticks, pops
 * and arpeggios, then scales the result to a peak and returns it. Voices simply sum and may pass
 * full scale on the way, so the scaling has to come after the last one. The catalogue ties a file
 * name to a builder, and its music flag picks both the folder and the encoding. Nothing is
 * rendered until a caller runs a clip's make function.
 */
#include "tools/soundgen/Sounds.h"

#include <cmath>

namespace SoundGen {

namespace {

// Semitones from A4.
constexpr float C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7,
                F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19, G6 = 22, A6 = 24,
                C7 = 27;

// Fields not set here keep the defaults of Note: a 4 ms attack, a 30 ms release, centre pan, no
// glide and no vibrato. The tone therefore sounds for length + 0.03 s, and whatever does not fit
// in the buffer is cut unless the caller wraps it.
Note Tone(float start, float semis, Wave wave, float length, float gain, float decay) {
    Note n;
    n.start = start;
    n.freq = Pitch(semis);
    n.wave = wave;
    n.length = length;
    n.gain = gain;
    n.decay = decay;
    return n;
}

// A short high tick: a sine blip with a breath of noise.
void Tick(Buffer& b, float at, float freq, float gain) {
    Note n;
    n.start = at;
    n.freq = freq;
    n.length = 0.012f;
    n.decay = 0.008f;
    n.release = 0.01f;
    // The default 4 ms attack would take a third of this 12 ms tone and blunt its onset.
    n.attack = 0.0005f;
    n.gain = gain;
    AddNote(b, n);
    Noise x;
    x.start = at;
    x.length = 0.002f;
    x.decay = 0.003f;
    x.gain = gain * 0.6f;
    x.lowCut = 3000;
    x.highCut = 8000;
    // Seeding from the start time gives ticks in a row different noise, yet the same noise on
    // every run: a tick at 0.25 s gets seed 257. Ticks that start within the same millisecond
    // share a seed.
    x.seed = static_cast<uint32_t>(at * 1000) + 7;
    AddNoise(b, x);
}

// A bubbly pop: a sine falling fast in pitch.
void Pop(Buffer& b, float at, float from, float to, float gain) {
    Note n;
    n.start = at;
    n.freq = from;
    // The glide works on the ratio of the two pitches, so both must be above zero. It reaches its
    // end at 0.07 s, when the decay has already brought the level down to about a quarter.
    n.freqEnd = to;
    n.length = 0.07f;
    n.decay = 0.05f;
    n.release = 0.02f;
    n.attack = 0.002f;
    n.gain = gain;
    AddNote(b, n);
}

// Notes start one step apart but last one and a half, so each overlaps the next: with a step of
// 0.11 s a note holds for 0.165 s. Only the last one gets lastLength, to ring out.
void Arpeggio(Buffer& b, float at, std::initializer_list<float> notes, float step, Wave wave,
              float gain, float decay, float lastLength = 0.3f) {
    size_t i = 0;
    for (float semis : notes) {
        // The count goes up before the comparison, so it equals the size exactly on the final
        // note.
        const bool last = ++i == notes.size();
        AddNote(b, Tone(at, semis, wave, last ? lastLength : step * 1.5f, gain, decay));
        at += step;
    }
}

// Takes the buffer by value so that builders can move theirs in. It always fades the ends, which
// is why the music loop calls Finish itself.
Buffer Finished(Buffer b, float peak = 0.7f) {
    Finish(b, peak);
    return b;
}

// -- The sounds ------------------------------------------------------------------------------

Buffer ClearBlock() {
    Buffer b(0.2f);
    // Both parts start at 0, so they are heard as one hit: the tick gives the edge and the pop the
    // body.
    Pop(b, 0, 950, 320, 0.8f);
    Tick(b, 0, 1800, 0.25f);
    return Finished(std::move(b), 0.65f);
}

// The direction of the pitch also sets that of the noise: a rising tone opens the band from 2000
// to 5000 Hz, a falling one closes it from 5000 to 1500 Hz.
Buffer Swoosh(float from, float to, float length) {
    Buffer b(length + 0.05f);
    Note n;
    n.freq = from;
    n.freqEnd = to;
    n.length = length;
    n.decay = 0.3f;
    n.attack = 0.01f;
    n.wave = Wave::Triangle;
    n.gain = 0.5f;
    AddNote(b, n);
    Noise x;
    x.length = length * 0.8f;
    x.gain = 0.08f;
    x.lowCut = 800;
    x.highCut = from < to ? 2000 : 5000;
    x.highCutEnd = from < to ? 5000 : 1500;
    // The noise swells for half the tone's length, so it peaks in the middle. For a 0.12 s tone
    // that is 0.06 s, inside the noise's own 0.096 s.
    x.attack = length / 2;
    x.decay = 0.03f;
    AddNoise(b, x);
    return Finished(std::move(b), 0.5f);
}

// The praise after a big clear: longer and higher arpeggios for bigger groups.
Buffer Praise(int level) {
    // One entry for each note of the longest run. A level plays level + 3 notes, so it must lie in
    // 0..4: level 4 uses all seven, and a higher one would read past the end.
    static const float steps[] = {C5, E5, G5, C6, E6, G6, C7};
    // The buffer grows faster than the tune, by 0.08 s a note against steps of 0.075 s, so the
    // long last note has room. At level 4 it is 1.46 s, and that note starts at 0.45 s and ends by
    // 0.93 s.
    Buffer b(0.4f + 0.08f * static_cast<float>(level + 3) + 0.5f);
    float at = 0;
    const int count = level + 3;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        AddNote(b,
                Tone(at, steps[i], Wave::Bell, last ? 0.45f : 0.12f, 0.45f, last ? 0.35f : 0.15f));
        at += 0.075f;
    }
    // The top level adds six quiet sparkles, 0.04 s apart, that climb by whole tones and start
    // over after three: semitones 24, 26, 28, 24, 26, 28. They begin at 0.525 s, under the last
    // arpeggio note.
    if (level >= 4) {
        for (int i = 0; i < 6; ++i)
            AddNote(b, Tone(at + 0.04f * static_cast<float>(i), A6 + static_cast<float>(i % 3) * 2,
                            Wave::Bell, 0.05f, 0.12f, 0.08f));
    }
    return Finished(std::move(b));
}

Buffer LevelComplete() {
    Buffer b(2.0f);
    Arpeggio(b, 0, {C5, E5, G5}, 0.11f, Wave::Marimba, 0.5f, 0.18f, 0.15f);
    // The chord enters at 0.33 s, three steps of 0.11 s, just where a fourth arpeggio note would
    // fall. Changing the step means moving this time as well.
    for (float semis : {C5, E5, G5, C6})
        AddNote(b, Tone(0.33f, semis, Wave::Bell, 0.9f, 0.28f, 0.6f));
    AddNote(b, Tone(0.33f, C4, Wave::Sine, 0.9f, 0.35f, 0.5f));
    return Finished(std::move(b));
}

Buffer LevelFailed() {
    Buffer b(1.6f);
    float at = 0;
    for (float semis : {G4, E4, C4}) {
        // The starts are 0, 0.3 and about 0.6 s, so the test against 0.5 picks out the last note,
        // which is held longer and gets the vibrato.
        Note n = Tone(at, semis, Wave::Triangle, at > 0.5f ? 0.7f : 0.22f, 0.5f, 0.4f);
        n.vibrato = at > 0.5f ? 0.25f : 0;
        AddNote(b, n);
        at += 0.3f;
    }
    return Finished(std::move(b), 0.6f);
}

Buffer ButtonClick() {
    Buffer b(0.08f);
    Tick(b, 0, 1250, 0.7f);
    // Starts 3 ms after the tick so that the click leads and the softer pop follows.
    Pop(b, 0.003f, 700, 500, 0.3f);
    return Finished(std::move(b), 0.6f);
}

Buffer ExchangeFailed() {
    Buffer b(0.5f);
    // Semitone numbers below the named notes: -15 is about 185 Hz and -19 about 147 Hz, so the
    // second tone drops by four semitones.
    AddNote(b, Tone(0, -15, Wave::SoftSquare, 0.12f, 0.4f, 0.12f));
    AddNote(b, Tone(0.17f, -19, Wave::SoftSquare, 0.2f, 0.4f, 0.15f));
    return Finished(std::move(b), 0.55f);
}

Buffer WheelClick() {
    Buffer b(0.06f);
    Tick(b, 0, 2400, 0.8f);
    return Finished(std::move(b), 0.55f);
}

Buffer WheelSpin() {
    // Ticks speeding up, then slowing to a stop.
    Buffer b(3.0f);
    float at = 0;
    for (int i = 0; at < 2.7f; ++i) {
        const float k = at / 2.7f;
        // The gap starts at 0.08 s, shrinks to about 0.053 s at 0.3 s, then widens with the square
        // of the progress to nearly 0.27 s. It stays above 0.05 s, so the loop ends, and the last
        // tick falls before 2.7 s with room to ring.
        const float gap = 0.05f + 0.22f * k * k + (at < 0.3f ? 0.1f * (0.3f - at) : 0);
        // Alternating between 2100 and 2300 Hz keeps the run from sounding like one repeated
        // sample.
        Tick(b, at, 2100 + 200 * static_cast<float>(i % 2), 0.6f);
        at += gap;
    }
    return Finished(std::move(b), 0.5f);
}

Buffer ThanksForTakingPart() {
    Buffer b(1.2f);
    AddNote(b, Tone(0, E5, Wave::Bell, 0.25f, 0.4f, 0.3f));
    AddNote(b, Tone(0.22f, C5, Wave::Bell, 0.6f, 0.4f, 0.45f));
    return Finished(std::move(b), 0.55f);
}

Buffer LevelScoreCount() {
    Buffer b(1.1f);
    // The ticks climb evenly in pitch over almost an octave, from 900 Hz to about 1739 Hz for the
    // last one at 0.95 s.
    for (int i = 0; i < 20; ++i)
        Tick(b, 0.05f * static_cast<float>(i), 900 * std::pow(2.0f, static_cast<float>(i) / 20.0f),
             0.5f);
    return Finished(std::move(b), 0.5f);
}

Buffer StarScore() {
    Buffer b(0.9f);
    AddNote(b, Tone(0, G6, Wave::Bell, 0.1f, 0.4f, 0.2f));
    AddNote(b, Tone(0.06f, C7, Wave::Bell, 0.35f, 0.4f, 0.3f));
    Noise shimmer;
    // The shimmer enters just before the second note and fades under it. With four decays of tail
    // it ends at 0.75 s, inside the buffer.
    shimmer.start = 0.05f;
    shimmer.length = 0.3f;
    shimmer.gain = 0.04f;
    shimmer.lowCut = 5000;
    shimmer.highCut = 9000;
    shimmer.decay = 0.1f;
    AddNoise(b, shimmer);
    return Finished(std::move(b), 0.6f);
}

Buffer PropGet() {
    Buffer b(0.9f);
    Arpeggio(b, 0, {C5, D5, E5, G5, A5, C6}, 0.055f, Wave::Bell, 0.4f, 0.15f, 0.4f);
    return Finished(std::move(b));
}

Buffer PropRemove() {
    Buffer b(0.5f);
    Pop(b, 0, 1200, 400, 0.6f);
    Noise whoosh;
    // The whoosh would run to 0.52 s, slightly past the buffer. The excess is dropped, and the end
    // fade closes what is left of its tail.
    whoosh.start = 0.03f;
    whoosh.length = 0.25f;
    whoosh.gain = 0.25f;
    whoosh.lowCut = 500;
    whoosh.highCut = 4000;
    whoosh.highCutEnd = 800;
    whoosh.attack = 0.05f;
    whoosh.decay = 0.06f;
    AddNoise(b, whoosh);
    return Finished(std::move(b), 0.55f);
}

Buffer TargetReached() {
    Buffer b(1.2f);
    // Three bells and a low sine start together and reach a sum above full scale if their peaks
    // meet; Finished brings it back down.
    for (float semis : {C6, E6, G6}) AddNote(b, Tone(0, semis, Wave::Bell, 0.6f, 0.3f, 0.45f));
    AddNote(b, Tone(0, C5, Wave::Sine, 0.6f, 0.25f, 0.4f));
    return Finished(std::move(b));
}

Buffer RedPacketOpen() {
    Buffer b(1.0f);
    Pop(b, 0, 800, 300, 0.5f);
    const float sparkle[] = {E6, G6, C7, G6, A6, C7, E6};
    // The bound must match the number of entries in sparkle.
    for (int i = 0; i < 7; ++i)
        AddNote(b, Tone(0.06f + 0.06f * static_cast<float>(i), sparkle[i], Wave::Bell, 0.06f, 0.25f,
                        0.12f));
    return Finished(std::move(b));
}

Buffer RedPacketComing() {
    // Sleigh-bell jingles with a bright two-note call.
    Buffer b(1.7f);
    for (int i = 0; i < 12; ++i) {
        Noise jingle;
        jingle.start = 0.12f * static_cast<float>(i);
        jingle.length = 0.02f;
        jingle.gain = 0.18f;
        jingle.lowCut = 5000;
        jingle.highCut = 9000;
        jingle.decay = 0.04f;
        // A different seed for each jingle, otherwise all twelve would be the identical burst.
        jingle.seed = static_cast<uint32_t>(i + 11);
        AddNoise(b, jingle);
        AddNote(b, Tone(jingle.start, i % 2 ? A6 : G6, Wave::Bell, 0.03f, 0.1f, 0.06f));
    }
    AddNote(b, Tone(0, G5, Wave::Bell, 0.2f, 0.35f, 0.25f));
    AddNote(b, Tone(0.24f, C6, Wave::Bell, 0.5f, 0.35f, 0.4f));
    return Finished(std::move(b), 0.6f);
}

Buffer NextLevel() {
    Buffer b(0.9f);
    Arpeggio(b, 0, {G5, C6, E6}, 0.1f, Wave::Marimba, 0.5f, 0.2f, 0.4f);
    return Finished(std::move(b));
}

Buffer Error() {
    Buffer b(0.35f);
    AddNote(b, Tone(0, -6, Wave::SoftSquare, 0.08f, 0.4f, 0.1f));
    AddNote(b, Tone(0.13f, -6, Wave::SoftSquare, 0.1f, 0.4f, 0.1f));
    return Finished(std::move(b), 0.5f);
}

Buffer CountdownThreeTwoOne() {
    Buffer b(3.6f);
    // Beeps at 0, 1 and 2 s, then a higher and longer tone at 3 s. The spacing is whole seconds,
    // so anything shown in time with it can count along.
    for (int i = 0; i < 3; ++i)
        AddNote(b, Tone(static_cast<float>(i), A5, Wave::Sine, 0.12f, 0.5f, 0.12f));
    AddNote(b, Tone(3.0f, E6, Wave::Bell, 0.35f, 0.5f, 0.3f));
    return Finished(std::move(b), 0.6f);
}

Buffer LevelStart() {
    Buffer b(1.3f);
    Note rise;
    rise.freq = 300;
    rise.freqEnd = 900;
    rise.length = 0.25f;
    rise.wave = Wave::Triangle;
    rise.gain = 0.25f;
    rise.decay = 0.5f;
    rise.attack = 0.05f;
    AddNote(b, rise);
    // The chord lands at 0.25 s, exactly when the rising tone reaches its top pitch and begins its
    // release.
    for (float semis : {C5, E5, G5})
        AddNote(b, Tone(0.25f, semis, Wave::Marimba, 0.6f, 0.35f, 0.45f));
    return Finished(std::move(b));
}

Buffer CoinGet() {
    Buffer b(0.5f);
    AddNote(b, Tone(0, B5, Wave::SoftSquare, 0.07f, 0.3f, 0.2f));
    AddNote(b, Tone(0.07f, E6, Wave::SoftSquare, 0.3f, 0.3f, 0.18f));
    return Finished(std::move(b), 0.5f);
}

// -- The music -------------------------------------------------------------------------------

// A light loop: 8 bars at 100 beats a minute in C, a marimba pattern over soft pads and a
// plucked bass, a bell melody every other bar and a quiet shaker; notes ringing past the end come
// back at the start, so the loop has no seam.
Buffer MainMusic() {
    // 0.6 s a beat is 100 beats a minute. A bar lasts 2.4 s and the eight bars 19.2 s; the buffer
    // must be exactly that long for wrapped tails to land on the beat.
    constexpr float beat = 0.6f, bar = 4 * beat;
    Buffer b(8 * bar, 2);
    // Chords as scale notes (semitones from A4): root for the bass, then the triad.
    struct Chord {
        float root, a, c, e;
    };
    const Chord chords[8] = {
        {C4 - 12, C5, E5, G5}, {G4 - 24, B4, D5, G5}, {A4 - 24, C5, E5, A5}, {F4 - 12, C5, F5, A5},
        {C4 - 12, C5, E5, G5}, {G4 - 24, B4, D5, G5}, {F4 - 12, C5, F5, A5}, {G4 - 24, B4, D5, G5},
    };
    // A zero is a rest. Since A4 is also 0, this table cannot hold that note. Bars 2, 4 and 6 are
    // silent.
    const float melody[8][4] = {
        {E6, D6, C6, G5}, {0, 0, 0, 0}, {E6, G6, E6, D6}, {0, 0, 0, 0},
        {C6, D6, E6, G6}, {0, 0, 0, 0}, {A5, C6, D6, C6}, {B5, D6, 0, 0},
    };
    for (int m = 0; m < 8; ++m) {
        const Chord& ch = chords[m];
        const float t0 = static_cast<float>(m) * bar;
        // Pad: two soft triangles a little apart, the whole bar.
        for (float semis : {ch.a - 12, ch.c - 12, ch.e - 12}) {
            // The pad holds for a whole bar and releases over 0.4 s while the next chord fades in
            // over 0.3 s, so the chords cross over without a gap.
            Note pad = Tone(t0, semis, Wave::Triangle, bar, 0.045f, 6.0f);
            pad.attack = 0.3f;
            pad.release = 0.4f;
            pad.pan = -0.3f;
            AddNote(b, pad, true);
            // The second copy is about 7 cents sharper and on the other side, which makes the pair
            // beat slowly and sound wide.
            pad.freq *= 1.004f;
            pad.pan = 0.3f;
            AddNote(b, pad, true);
        }
        // Bass on beats 1 and 3.
        for (int k : {0, 2}) {
            // The second bass note is a fifth (7 semitones) above the root. At 0.96 s each note
            // ends before the next, 1.2 s later.
            Note bass = Tone(t0 + static_cast<float>(k) * beat, ch.root + (k == 2 ? 7 : 0),
                             Wave::Pluck, beat * 1.6f, 0.32f, 0.35f);
            AddNote(b, bass, true);
        }
        // Marimba eighths over the triad.
        const float pattern[8] = {ch.a, ch.c, ch.e, ch.c, ch.a + 12, ch.e, ch.c, ch.e};
        for (int k = 0; k < 8; ++k) {
            Note mar = Tone(t0 + static_cast<float>(k) * beat / 2, pattern[k], Wave::Marimba,
                            beat / 2, k % 2 ? 0.11f : 0.15f, 0.16f);
            mar.pan = -0.35f;
            AddNote(b, mar, true);
        }
        // Melody.
        for (int k = 0; k < 4; ++k) {
            if (melody[m][k] == 0) continue;
            Note bell = Tone(t0 + static_cast<float>(k) * beat, melody[m][k], Wave::Bell, beat,
                             0.13f, 0.45f);
            bell.pan = 0.35f;
            AddNote(b, bell, true);
        }
        // Shaker on the off-beats.
        for (int k = 0; k < 4; ++k) {
            Noise shaker;
            shaker.start = t0 + (static_cast<float>(k) + 0.5f) * beat;
            shaker.length = 0.015f;
            shaker.gain = 0.05f;
            shaker.lowCut = 6000;
            shaker.highCut = 10000;
            shaker.decay = 0.03f;
            shaker.pan = 0.2f;
            // Gives 101 to 132, a separate seed for each of the 32 shaker hits.
            shaker.seed = static_cast<uint32_t>(m * 4 + k + 101);
            AddNoise(b, shaker, true);
        }
    }
    // No fade here: it would cut a dip into the music each time the loop comes round.
    Finish(b, 0.5f, false);
    return b;
}

}  // namespace

// The list is built on the first call and shared afterwards. The file names must match the
// audio-constant table exactly, as a test compares the two sets, so a new sound needs an entry in
// both.
const std::vector<Clip>& Catalogue() {
    static const std::vector<Clip> clips = {
        {"bgm_main.ogg", true, MainMusic},
        {"clear_block.wav", false, ClearBlock},
        {"ui_open.wav", false, [] { return Swoosh(500, 1000, 0.12f); }},
        {"ui_close.wav", false, [] { return Swoosh(900, 450, 0.12f); }},
        {"praise_four.wav", false, [] { return Praise(0); }},
        {"praise_five.wav", false, [] { return Praise(1); }},
        {"praise_six.wav", false, [] { return Praise(2); }},
        {"praise_seven.wav", false, [] { return Praise(3); }},
        {"praise_eight.wav", false, [] { return Praise(4); }},
        {"level_complete.wav", false, LevelComplete},
        {"level_failed.wav", false, LevelFailed},
        {"button_click.wav", false, ButtonClick},
        {"exchange_failed.wav", false, ExchangeFailed},
        {"wheel_click.wav", false, WheelClick},
        {"wheel_spin.wav", false, WheelSpin},
        {"thanks_for_taking_part.wav", false, ThanksForTakingPart},
        {"level_score_count.wav", false, LevelScoreCount},
        {"star_score.wav", false, StarScore},
        {"prop_get.wav", false, PropGet},
        {"prop_remove.wav", false, PropRemove},
        {"target_reached.wav", false, TargetReached},
        {"red_packet_open.wav", false, RedPacketOpen},
        {"red_packet_coming.wav", false, RedPacketComing},
        {"next_level.wav", false, NextLevel},
        {"error.wav", false, Error},
        {"countdown_three_two_one.wav", false, CountdownThreeTwoOne},
        {"level_start.wav", false, LevelStart},
        {"coin_get.wav", false, CoinGet},
    };
    return clips;
}

std::string ProjectPath(const Clip& clip) {
    return (clip.music ? "Assets/Res/AssetBundle/FileBundle/Bgm/"
                       : "Assets/Res/AssetBundle/FolderBundle/Sound/") +
           clip.file;
}

// Only the music flag decides the format; the file extension is not looked at, so the two must
// agree in the catalogue. A failed Ogg encoding comes back as an empty string.
std::string Encode(const Clip& clip, const Buffer& buffer) {
    return clip.music ? EncodeOgg(buffer, 0.4f) : EncodeWav(buffer);
}

}  // namespace SoundGen
