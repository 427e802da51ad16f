// The placeholder voice of one track: espeak-ng reads each segment's text,
// and the speech is paced to fit the segment's slot of the cue table.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { run } from './processes.mjs';
import { speechText } from './speech-text.mjs';
import { PCM_OUT, sampleCount, layTrack } from './track-audio.mjs';
import { SAMPLE_RATE } from './pack-files.mjs';

// The sound of verse k starts this long after s_k, so that a start there
// never clips its first consonant ...
const LEAD_SECONDS = 0.04;
// ... and stops this long before c_k, so that the cue fires in silence.
const TAIL_SECONDS = 0.2;

const VOICE = 'ar';
const NATURAL_WPM = 175;
// A recitation is slow, and the slots are cut for one: the voice is slowed by
// its own rate first, then by longer pauses between words, and only then by
// sox's tempo, which sounds least natural. Beyond these limits a verse ends
// early and the rest of its slot is silent.
const SLOWEST_WPM = 80;
const FASTEST_WPM = 400;
const LONGEST_WORD_PAUSE = 0.6 * SAMPLE_RATE;
const SLOWEST_TEMPO = 0.85;
// tempo lands within a few milliseconds of the length asked for; aiming a
// little short keeps the final trim from cutting speech.
const TEMPO_MARGIN = 0.98;
const FADE = '0.01';

const seconds = (s) => Math.round(s * SAMPLE_RATE);

// Where verse k's sound may lie: from `at` for at most `room` samples.
function soundSlots(row, samplesPerFrame) {
  return row.starts.map((start, k) => {
    const at = (start - 1) * samplesPerFrame + seconds(LEAD_SECONDS);
    const room = (row.cues[k] - 1) * samplesPerFrame - seconds(TAIL_SECONDS) - at;
    if (room < seconds(0.3)) {
      throw new Error(`${row.group} ${row.number}: verse ${k + 1} has ${room} samples for its sound`);
    }
    return { at, room };
  });
}

async function speak(textFile, wpm, wordGap, wav) {
  const raw = `${wav}.espeak.wav`;
  await run('espeak-ng', ['-v', VOICE, '-s', String(wpm), '-g', String(wordGap), '-f', textFile, '-w', raw]);
  // espeak-ng leaves silence around the speech; the slot layout adds its own.
  await run('sox', ['-R', raw, ...PCM_OUT, wav,
    'silence', '1', '0.005', '-50d', 'reverse', 'silence', '1', '0.005', '-50d', 'reverse',
    'gain', '-n', '-3', 'rate', '-v', String(SAMPLE_RATE)]);
  return sampleCount(wav);
}

async function pacedSpeech(text, room, dir, k) {
  const textFile = join(dir, `verse-${k}.txt`);
  writeFileSync(textFile, text + '\n');
  const spoken = join(dir, `verse-${k}-spoken.wav`);
  const target = room * TEMPO_MARGIN;
  let length = await speak(textFile, NATURAL_WPM, 0, spoken);
  const wpm = Math.min(FASTEST_WPM, Math.max(SLOWEST_WPM, Math.round(NATURAL_WPM * length / target)));
  if (wpm !== NATURAL_WPM) length = await speak(textFile, wpm, 0, spoken);
  let wordGap = 0;
  const pauses = text.split(' ').length - 1;
  if (length < target && pauses > 0) {
    // The length grows with the word gap in steps that the voice's rate sets.
    const probe = 10;
    const perStep = (await speak(textFile, wpm, probe, spoken) - length) / probe;
    wordGap = Math.round(Math.min((target - length) / perStep, LONGEST_WORD_PAUSE * pauses / perStep));
    length = await speak(textFile, wpm, wordGap, spoken);
  }
  const tempo = Math.max(SLOWEST_TEMPO, length / target);
  const paced = join(dir, `verse-${k}.wav`);
  const effects = Math.abs(tempo - 1) > 0.005 ? ['tempo', '-s', tempo.toFixed(4)] : [];
  await run('sox', ['-R', spoken, ...PCM_OUT, paced, ...effects,
    'trim', '0', `${Math.floor(room)}s`, 'fade', 't', '0', '0', FADE]);
  return { path: paced, wpm, wordGap, tempo, length: await sampleCount(paced) };
}

// Writes the laid-out track as a WAV file in dir and returns it with what
// was done to each verse.
export async function renderSpeechTrack(row, segments, samplesPerFrame, dir) {
  const slots = soundSlots(row, samplesPerFrame);
  const verses = [];
  for (let k = 0; k < row.K; k++) {
    const text = speechText(segments[k].text);
    if (text === '') throw new Error(`${row.group} ${row.number}: verse ${k + 1} has no text to read`);
    verses.push({ ...slots[k], ...(await pacedSpeech(text, slots[k].room, dir, k + 1)) });
  }
  const wav = await layTrack(verses, row.F * samplesPerFrame, dir);
  return { wav, verses };
}
