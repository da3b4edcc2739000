// The page's line to the host: events go out one at a time, in order, as JSON;
// a burst of mouse moves is coalesced to the newest. States come back as
// server-sent events.
const queue = [];
let sending = false;
const listeners = [];

export function onError(listener) {
  listeners.push(listener);
}

async function pump() {
  if (sending) return;
  sending = true;
  while (queue.length) {
    const { event, resolve } = queue.shift();
    let answer;
    try {
      const response = await fetch('/api/event', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(event),
      });
      answer = await response.json();
    } catch (e) {
      answer = { error: String(e) };
    }
    if (answer.error) for (const l of listeners) l(answer.error, event);
    resolve(answer);
  }
  sending = false;
}

// Sends an event; the promise has the host's answer.
export function send(event) {
  return new Promise((resolve) => {
    const last = queue[queue.length - 1];
    if (event.coalesce && last && last.event.coalesce === event.coalesce) {
      last.resolve(null);
      queue[queue.length - 1] = { event, resolve };
    } else {
      queue.push({ event, resolve });
    }
    pump();
  });
}

// Calls onState with every state the host publishes.
export function subscribe(onState) {
  const source = new EventSource('/api/events');
  source.onmessage = (m) => onState(JSON.parse(m.data));
  return source;
}
