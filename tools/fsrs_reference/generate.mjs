// Writes the table of review sequences the scheduler's unit test replays
// (tests/learning/fsrs_reference.txt). Run by hand, not in CI:
//
//   mkdir /tmp/fsrs && cd /tmp/fsrs && npm install ts-fsrs@5
//   NODE_PATH=/tmp/fsrs/node_modules node tools/fsrs_reference/generate.mjs > tests/learning/fsrs_reference.txt
//
// Default parameters, no short-term steps (every interval is whole days) and
// no fuzz, so the table is the bare formulas. The sequences come from a fixed
// seed: the same table every run.
import { createRequire } from "node:module";
const require = createRequire(import.meta.url);
const { fsrs, generatorParameters, createEmptyCard, Rating } = require("ts-fsrs");

const scheduler = fsrs(generatorParameters({ enable_short_term: false, enable_fuzz: false }));

let seed = 20260101;
function random() {
  // A small linear congruential generator; only needs to be the same each run.
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}
function randomInt(low, high) {
  return low + Math.floor(random() * (high - low + 1));
}

const start = Date.UTC(2026, 0, 1, 12, 0, 0);
const dayMs = 86400000;
const dayOf = (date) => Math.round((date.getTime() - start) / dayMs);

const sequences = 240;
console.log("# sequence day rating stability difficulty due_day");
for (let sequence = 0; sequence < sequences; ++sequence) {
  let day = randomInt(0, 30);
  let card = createEmptyCard(new Date(start + day * dayMs));
  const steps = randomInt(3, 14);
  // Some pairs are hard (mostly forgotten), some easy, most in between.
  const recallShare = [0.4, 0.75, 0.9][sequence % 3];
  for (let step = 0; step < steps; ++step) {
    const rating = random() < recallShare ? Rating.Good : Rating.Again;
    const result = scheduler.next(card, new Date(start + day * dayMs), rating);
    card = result.card;
    const due = dayOf(card.due);
    console.log(
      `${sequence} ${day} ${rating} ${card.stability.toFixed(8)} ${card.difficulty.toFixed(8)} ${due}`,
    );
    // The next review on the due day, early, or late, so that every
    // recall probability is met, not only the planned 0.9.
    const interval = due - day;
    const when = random();
    if (when < 0.5) day = due;
    else if (when < 0.7) day += randomInt(interval > 1 ? 1 : 0, Math.max(interval - 1, 0));
    else day = due + randomInt(1, 2 * interval + 3);
  }
}
