#include "trainer/speech.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "tui/kit.h"

namespace trainer {

namespace {

constexpr const char* VoiceProgram = "espeak-ng";

struct SpeechState {
  pid_t voice = -1;  // the child speaking now, leader of its own session
  std::vector<Utterance> again;
};

SpeechState& Speech() {
  static SpeechState state;
  return state;
}

bool Asked(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value && std::string_view(value) != "0";
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string directory(rest.substr(0, colon));
    std::string candidate = (directory.empty() ? "." : directory) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

// espeak-ng's path when speech is asked for; empty otherwise. Looked up
// anew each time, so a voice installed while the trainer runs is found.
std::string VoicePath() { return Asked("LEXIKANT_SPRECHEN") ? FindOnPath(VoiceProgram) : std::string(); }

// What is spoken of a field: the text without its notes in brackets, in
// UTF-8 for the voice.
std::string Spoken(std::string_view cp437) {
  std::string out;
  int depth = 0;
  for (const char c : cp437) {
    if (c == '(') ++depth;
    if (depth == 0) out += c;
    if (c == ')' && depth > 0) --depth;
  }
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return pc::Cp437ToUtf8Text(out.substr(first, out.find_last_not_of(' ') - first + 1));
}

// In the child: every voice of its own in turn, each killed with it (and so
// with the trainer). Only calls a child may make after fork.
[[noreturn]] void RunVoices(const char* program, std::vector<std::vector<char*>>& commands) {
  const pid_t self = ::getpid();
  for (std::vector<char*>& argv : commands) {
    const pid_t voice = ::fork();
    if (voice < 0) ::_exit(1);
    if (voice == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != self) ::_exit(1);
      ::execv(program, argv.data());
      ::_exit(127);
    }
    int status = 0;
    while (::waitpid(voice, &status, 0) < 0) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ::_exit(1);
  }
  ::_exit(0);
}

// The voice never holds the terminal (a session of its own, no controlling
// terminal, /dev/null for its three streams) and never outlives the trainer
// (it is killed when its parent dies).
pid_t StartVoices(const std::string& program, std::vector<std::vector<std::string>>& commands) {
  std::vector<std::vector<char*>> argvs;
  for (std::vector<std::string>& command : commands) {
    std::vector<char*>& argv = argvs.emplace_back();
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  const pid_t trainer = ::getpid();
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::setsid();
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != trainer) ::_exit(1);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const int null = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
  RunVoices(program.c_str(), argvs);
}

}  // namespace

bool SpeechOn() { return !VoicePath().empty(); }

void PrepareSpeech(std::ostream& err) {
  if (Asked("LEXIKANT_SPRECHEN") && !SpeechOn())
    err << "espeak-ng ist nicht installiert; Lexikant läuft ohne Sprache.\n";
}

std::string ForeignLanguage() {
  for (const char* variable : {"LEXIKANT_SPRACHE", "LEXIKANT_SAMMLUNG_SPRACHE"}) {
    const char* language = std::getenv(variable);
    if (language && *language) return language;
  }
  return "en";
}

void Speak(const std::vector<Utterance>& now, const std::vector<Utterance>& again) {
  const std::string program = VoicePath();
  if (program.empty()) return;
  StopSpeech();
  Speech().again = again;
  std::vector<std::vector<std::string>> commands;
  for (const Utterance& utterance : now) {
    std::string text = Spoken(utterance.text);
    if (text.empty()) continue;
    // "--" first: a text that begins with "-" is still a text.
    commands.push_back({VoiceProgram, "-v", utterance.language, "--", std::move(text)});
  }
  if (commands.empty()) return;
  const pid_t voice = StartVoices(program, commands);
  if (voice > 0) Speech().voice = voice;
}

void SpeakAgain() {
  const std::vector<Utterance> again = Speech().again;
  Speak(again, again);
}

void SpeakAgainOnF5() {
  // A voice that has finished is taken back now rather than at the next text.
  SpeechState& state = Speech();
  if (state.voice > 0 && ::waitpid(state.voice, nullptr, WNOHANG) == state.voice) state.voice = -1;
  if (tui::KIT_LastKey() == pc::key::F5) SpeakAgain();
}

void StopSpeech() {
  SpeechState& state = Speech();
  state.again.clear();
  if (state.voice <= 0) return;
  ::kill(-state.voice, SIGKILL);
  while (::waitpid(state.voice, nullptr, 0) < 0 && errno == EINTR) {
  }
  state.voice = -1;
}

}  // namespace trainer
