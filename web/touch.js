// The page on a touch screen: a finger on the game's picture is its pointer
// (every tap a click), and controls for one player at the screen's edges press
// the keys player 1 has bound, so the game, its recordings and their replays
// see keys as from a keyboard. The name for a hiscore comes from the phone's
// own keyboard. The controls show only after a touch, and fade while unused.
(function () {
  'use strict';
  var stage = document.getElementById('stage');
  var body = document.body;
  var idleAfter = 3000;  // ms without a touch on the controls before they fade
  var keyPause = 27, keyLeave = 89, keyResume = 78, keyEnter = 13, keyBackspace = 8;

  function game() { return window.Module; }
  function running() { var m = game(); return m && typeof m._kivora_page_key == 'function' && m.kivoraFrames > 0; }
  function canvas() { return game() && game().canvas; }

  function key(code, down) {
    if (running() && code > 0) game()._kivora_page_key(code, down ? 1 : 0);
  }

  // What the controls follow: the game's mode and player 1's keys.
  function state() {
    if (!running() || typeof game()._kivora_page_state != 'function') return null;
    try {
      return JSON.parse(game().UTF8ToString(game()._kivora_page_state()));
    } catch (e) {
      return null;
    }
  }

  // The controls: each presses one key while a finger is on it.
  var arrow = 'M-14 -20 L16 0 L-14 20 Z';
  var icons = {
    left: '<path d="' + arrow + '" transform="rotate(180)"/>',
    right: '<path d="' + arrow + '"/>',
    jump: '<path d="' + arrow + '" transform="rotate(-90)"/>',
    crouch: '<path d="' + arrow + '" transform="rotate(90)"/>',
    speed: '<path d="M-20 -16 L0 0 L-20 16 Z M2 -16 L22 0 L2 16 Z"/>',
    pause: '<path d="M-13 -17 h9 v34 h-9 Z M4 -17 h9 v34 h-9 Z"/>',
    resume: '<path d="M-11 -18 L17 0 L-11 18 Z"/>',
    leave: '<path d="M-16 -10 L-10 -16 L0 -6 L10 -16 L16 -10 L6 0 L16 10 L10 16 L0 6 L-10 16 L-16 10 L-6 0 Z"/>',
    name: '<path d="M-22 -12 h44 v24 h-44 Z M-17 -7 h6 v5 h-6 Z M-8 -7 h6 v5 h-6 Z M1 -7 h6 v5 h-6 Z M10 -7 h6 v5 h-6 Z ' +
      'M-12 3 h24 v5 h-24 Z" fill-rule="evenodd"/>',
  };
  var labels = { left: 'Left', right: 'Right', jump: 'Jump', crouch: 'Crouch', speed: 'Speed', pause: 'Pause',
    resume: 'Go on', leave: 'Leave the game', name: 'Type your name' };
  var controls = document.createElement('div');
  controls.id = 'touch';
  controls.hidden = true;
  var buttons = {};
  ['left', 'right', 'speed', 'jump', 'crouch', 'pause', 'resume', 'leave', 'name'].forEach(function (action) {
    var b = document.createElement('div');
    b.className = 'control ' + action;
    b.dataset.action = action;
    b.setAttribute('role', 'button');
    b.setAttribute('aria-label', labels[action]);
    b.innerHTML = '<svg viewBox="-32 -32 64 64">' + icons[action] + '</svg>';
    controls.appendChild(b);
    buttons[action] = b;
  });
  var nameInput = document.createElement('input');
  nameInput.id = 'name-input';
  nameInput.setAttribute('autocomplete', 'off');
  nameInput.setAttribute('autocapitalize', 'characters');
  nameInput.setAttribute('spellcheck', 'false');
  nameInput.setAttribute('aria-label', 'Your name');
  controls.appendChild(nameInput);
  stage.appendChild(controls);

  var current = null;  // the last state read
  function codeOf(action) {
    var keys = current && current.keys;
    switch (action) {
      case 'left': return keys ? keys[0] : 0;
      case 'right': return keys ? keys[1] : 0;
      case 'jump': return keys ? keys[2] : 0;
      case 'crouch': return keys ? keys[3] : 0;
      case 'speed': return keys ? keys[4] : 0;
      case 'pause': return keyPause;
      case 'resume': return keyResume;
      case 'leave': return keyLeave;
      default: return 0;
    }
  }

  // Fingers on controls: a finger may slide from one to the next (a thumb rocking between left and right).
  var fingerOn = {};   // touch identifier -> action
  var held = {};       // action -> [fingers on it, the key it pressed]
  function hold(action) {
    var h = held[action] || (held[action] = [0, 0]);
    if (h[0]++ === 0) {
      h[1] = codeOf(action);
      key(h[1], true);
      buttons[action].classList.add('down');
    }
  }
  function letGo(action) {
    var h = held[action];
    if (!h || h[0] === 0) return;
    if (--h[0] === 0) {
      key(h[1], false);
      buttons[action].classList.remove('down');
    }
  }
  function letGoAll() {
    Object.keys(fingerOn).forEach(function (id) { letGo(fingerOn[id]); });
    fingerOn = {};
  }
  function controlAt(x, y) {
    var e = document.elementFromPoint(x, y);
    var b = e && e.closest ? e.closest('#touch .control') : null;
    return b && !b.hidden && b.dataset.action !== 'name' ? b.dataset.action : null;
  }

  var lastUse = 0;
  function used() {
    lastUse = performance.now();
    controls.classList.remove('idle');
  }

  // A finger on the picture is the game's mouse: moved there, pressed, let go.
  var pointerFinger = null;
  function mouse(type, touch) {
    var c = canvas();
    if (!c) return;
    var init = { bubbles: true, cancelable: true, view: window, button: 0, buttons: type === 'mouseup' ? 0 : 1,
      clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY };
    (type === 'mouseup' ? document : c).dispatchEvent(new MouseEvent(type, init));
  }
  function onPicture(target) {
    var c = canvas();
    return c && (target === c || (target.closest && target.closest('#stage') && !target.closest('#touch, #cover, button')));
  }

  function showControls() {
    if (body.classList.contains('touch')) return;
    body.classList.add('touch');
    controls.hidden = false;
    if (typeof window.kivoraFit == 'function') window.kivoraFit();
  }

  // A finger whose end never came (the game swapped the picture's canvas under it, and a
  // removed element's events stop at the element) is let go before the next one counts.
  function dropLost(e) {
    var down = {};
    for (var i = 0; i < e.touches.length; ++i) down[e.touches[i].identifier] = e.touches[i];
    if (pointerFinger !== null && !(pointerFinger in down)) {
      pointerFinger = null;
      document.dispatchEvent(new MouseEvent('mouseup', { bubbles: true, button: 0, buttons: 0 }));
    }
    Object.keys(fingerOn).forEach(function (id) {
      if (id in down) return;
      letGo(fingerOn[id]);
      delete fingerOn[id];
    });
  }

  window.addEventListener('touchstart', function (e) {
    showControls();
    dropLost(e);
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      var action = controlAt(t.clientX, t.clientY);
      if (action) {
        fingerOn[t.identifier] = action;
        hold(action);
        used();
        e.preventDefault();
      } else if (t.target.closest && t.target.closest('#touch .name')) {
        // Focused from the touch itself: a phone shows its keyboard only for a tap.
        nameInput.value = '';
        nameInput.focus();
        used();
        e.preventDefault();
      } else if (pointerFinger === null && onPicture(t.target)) {
        pointerFinger = t.identifier;
        // Its end reaches the canvas even when the game has taken that canvas out of the page.
        t.target.addEventListener('touchend', fingerUp, { passive: false });
        t.target.addEventListener('touchcancel', fingerUp, { passive: false });
        mouse('mousemove', t);
        mouse('mousedown', t);
        e.preventDefault();
      } else if (onPicture(t.target)) {
        e.preventDefault();
      }
    }
    // SDL's own handling of fingers on the picture would turn a finger into a second mouse.
    if (onPicture(e.target)) e.stopPropagation();
  }, { capture: true, passive: false });

  window.addEventListener('touchmove', function (e) {
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      if (t.identifier === pointerFinger) {
        mouse('mousemove', t);
        continue;
      }
      if (!(t.identifier in fingerOn)) continue;
      var now = controlAt(t.clientX, t.clientY);
      if (now && now !== fingerOn[t.identifier]) {
        letGo(fingerOn[t.identifier]);
        fingerOn[t.identifier] = now;
        hold(now);
      }
    }
    if (onPicture(e.target) || Object.keys(fingerOn).length) {
      e.preventDefault();
      e.stopPropagation();
    }
  }, { capture: true, passive: false });

  function fingerUp(e) {
    for (var i = 0; i < e.changedTouches.length; ++i) {
      var t = e.changedTouches[i];
      if (t.identifier === pointerFinger) {
        pointerFinger = null;
        mouse('mousemove', t);
        mouse('mouseup', t);
        e.preventDefault();
      }
      if (t.identifier in fingerOn) {
        letGo(fingerOn[t.identifier]);
        delete fingerOn[t.identifier];
        e.preventDefault();
      }
    }
    if (onPicture(e.target)) e.stopPropagation();
  }
  window.addEventListener('touchend', fingerUp, { capture: true, passive: false });
  window.addEventListener('touchcancel', fingerUp, { capture: true, passive: false });
  // Leaving the page lets go of every control, as the game lets go of keys on a focus loss.
  window.addEventListener('blur', letGoAll);
  document.addEventListener('visibilitychange', function () { if (document.hidden) letGoAll(); });

  // The name: each character typed on the phone's keyboard becomes the key that types it,
  // pressed and let go on frames of their own (the game types on a key's first frame down).
  var typing = [];
  var typedAt = -1;
  function typeNext() {
    if (!typing.length || !running()) return;
    var frames = game().kivoraFrames;
    if (typedAt >= 0 && frames - typedAt < 2) return;
    var code = typing.shift();
    key(code, true);
    key(code, false);
    typedAt = frames;
  }
  nameInput.addEventListener('input', function (e) {
    var text = nameInput.value;
    nameInput.value = '';
    if (e.inputType === 'deleteContentBackward') typing.push(keyBackspace);
    for (var i = 0; i < text.length; ++i) {
      var c = text.charAt(i).toUpperCase().charCodeAt(0);
      var code = c < 256 && game()._kivora_name_key ? game()._kivora_name_key(c) : 0;
      if (code) typing.push(code);
    }
  });
  nameInput.addEventListener('keydown', function (e) {
    // Enter and Backspace come as keys even from a phone's keyboard.
    if (e.key === 'Enter') {
      typing.push(keyEnter);
      nameInput.blur();
    } else if (e.key === 'Backspace') {
      typing.push(keyBackspace);
    } else {
      return;
    }
    e.preventDefault();
    e.stopPropagation();
  }, true);
  // The game's own key handling must not also see the typing.
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    nameInput.addEventListener(type, function (e) { e.stopPropagation(); });
  });

  // Each frame: the controls the game's mode wants, the fading, the typing.
  var shown = '';
  function follow() {
    requestAnimationFrame(follow);
    if (!body.classList.contains('touch')) return;
    typeNext();
    current = state();
    var playing = current && current.mode === 1 && current.players === 1;
    var naming = current && current.naming === 1;
    var want = !current ? '' : playing && current.paused ? 'paused' : playing ? 'playing' : naming ? 'naming' : '';
    if (want !== shown) {
      shown = want;
      controls.className = want;
      if (want !== 'playing') letGoAll();
      if (!naming) nameInput.blur();
      used();
    }
    if (!controls.classList.contains('idle') && performance.now() - lastUse > idleAfter && !Object.keys(fingerOn).length)
      controls.classList.add('idle');
  }
  requestAnimationFrame(follow);

  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) showControls();
})();
