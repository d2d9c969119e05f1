<?php
// Copied into the test sites' mu-plugins: says which post a page shows,
// so that the tests can tell where a link between articles arrived, and
// keeps every HTTP request of WordPress on 127.0.0.1, logging any other.
add_action('template_redirect', function () {
    if (is_singular()) header('X-Post-Id: ' . get_queried_object_id());
}, 0);
add_filter('pre_http_request', function ($answer, $arguments, $url) {
    if (parse_url($url, PHP_URL_HOST) === '127.0.0.1') return $answer;
    error_log("request refused, not to 127.0.0.1: $url");
    return new WP_Error('not_local', "not to 127.0.0.1: $url");
}, 10, 3);
