// SDL's audio calls these two from its inline JavaScript, where emscripten 3.1.6 does not look
// for what a program needs; naming them as this exported function's dependencies links them in.
mergeInto(LibraryManager.library, {
  rollchain_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  rollchain_keep_sdl_helpers: function () {},
});
